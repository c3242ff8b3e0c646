#pragma once
// Desktop conventions on top of the touch model: F11 toggles fullscreen. Pausing (Escape, the
// window losing its focus) is the game's own: the pause menu of a level or the sandbox.
namespace eng {
class World;
class Platform;
}  // namespace eng

namespace app {

class DesktopControls {
public:
    // Reads this frame's input; call after the platform's events were handled.
    void frame(eng::World& world, eng::Platform* platform);
};

}  // namespace app

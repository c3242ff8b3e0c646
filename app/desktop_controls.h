#pragma once
// Desktop conventions on top of the touch model: Escape pauses, losing focus pauses, F11 toggles
// fullscreen. A pause freezes scaled time and shows a "Paused" line.
#include "engine/core/ref.h"

namespace eng {
class World;
class Platform;
}  // namespace eng

namespace app {

class DesktopControls {
public:
    // Reads this frame's input; call after the platform's events were handled.
    void frame(eng::World& world, eng::Platform* platform);
    bool paused() const { return paused_; }

private:
    void setPaused(eng::World& world, bool paused);
    void showBanner(eng::World& world);

    bool paused_ = false;
    float scaleBeforePause_ = 1.f;
    eng::ObjectRef banner_;
};

}  // namespace app

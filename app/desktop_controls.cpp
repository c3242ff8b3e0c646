#include "app/desktop_controls.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace app {

void DesktopControls::frame(eng::World& world, eng::Platform* platform) {
    if (world.input().keyDown(eng::Key::F11) && platform) platform->setFullscreen(!platform->fullscreen());
}

}  // namespace app

/*
 * Looks up the World's Renderer on each call and gives the headless answer (false, or a zero size)
 * when the module is absent or its header was not found at build time.
 */
#include "engine/ui/ui_submit.h"

#include "engine/core/world.h"

#if __has_include("engine/render/renderer.h")
#include "engine/render/renderer.h"
#define BW_UI_HAS_RENDERER 1
#endif

namespace eng {

bool submitToRenderer([[maybe_unused]] World& world, [[maybe_unused]] const DrawList2D& list) {
#ifdef BW_UI_HAS_RENDERER
    // True means only that the module exists: attached() is not asked, unlike in the two functions
    // below.
    if (auto* renderer = world.module<Renderer>()) {
        renderer->submit2D(list);
        return true;
    }
#endif
    return false;
}

bool rendererDraws([[maybe_unused]] World& world) {
#ifdef BW_UI_HAS_RENDERER
    if (auto* renderer = world.module<Renderer>()) return renderer->attached();
#endif
    return false;
}

glm::vec2 rendererFramebufferSize([[maybe_unused]] World& world) {
#ifdef BW_UI_HAS_RENDERER
    if (auto* renderer = world.module<Renderer>(); renderer && renderer->attached()) return glm::vec2(renderer->framebufferSize());
#endif
    return glm::vec2(0.f);
}

}  // namespace eng

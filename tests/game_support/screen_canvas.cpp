/*
 * Builds a root canvas for UI made in code and finds the window pixel at which input can hit an
 * element on it.
 */
#include "tests/game_support/screen_canvas.h"

#include <glm/common.hpp>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace game_testing {

eng::Object& makeScreenCanvas(eng::Scene& scene, const std::string& name, glm::vec2 referenceResolution) {
    eng::Object* canvas = scene.createObject(name);
    canvas->addComponent<eng::Canvas>()->referenceResolution = referenceResolution;
    canvas->addComponent<eng::RectTransform>();
    return *canvas;
}

glm::vec2 screenPointOf(eng::World& world, const eng::Object& element) {
    const auto corners = element.getComponent<eng::RectTransform>()->worldCorners();
    const glm::vec2 screen = world.module<eng::UiModule>()->screenSize();
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    // Clamped before the flip, so an element beyond the edge still gives a pixel inside: at 1280
    // by 720, (1300, -5) becomes (1279, 1), then (1279, 719).
    const glm::vec2 p = glm::clamp(centre, glm::vec2(1.f), screen - 1.f);
    return {p.x, screen.y - p.y};
}

}  // namespace game_testing

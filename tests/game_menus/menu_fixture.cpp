/*
 * Turns a UI element's centre, halfway between opposite corners, into a tap point by flipping y:
 * 700 on a 720-high screen gives 20.
 */
#include "tests/game_menus/menu_fixture.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace menus_test {

glm::vec2 SandboxMenus::centreOnScreen(eng::Object& element) {
    const auto corners = element.getComponent<eng::RectTransform>()->worldCorners();
    const glm::vec2 ui = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const glm::vec2 screen = (*tw)->module<eng::UiModule>()->screenSize();
    return {ui.x, screen.y - ui.y};
}

}  // namespace menus_test

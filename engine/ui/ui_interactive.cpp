/*
 * Decides whether an element may take input, from its own flag, its active state and the canvas
 * groups that apply to it, and maps points from UI world space into the element's own.
 */
#include "engine/ui/ui_interactive.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace eng {

bool UiInteractive::isInteractive() const {
    return interactable && isActiveAndEnabled() && !isDestroying() && groupsAllowInteraction(object());
}

RectTransform* UiInteractive::rectTransform() const { return getComponent<RectTransform>(); }

glm::vec2 UiInteractive::toLocal(glm::vec2 uiPoint) const {
    const glm::vec4 p = transform().worldToLocal() * glm::vec4(uiPoint, 0.f, 1.f);
    return {p.x, p.y};
}

void UiInteractive::onEnable() { markUiLayoutChanged(); }

BW_REGISTER_COMPONENT(UiInteractive);

}  // namespace eng

/*
 * Walks from the element up to the root: an enabled group with interactable off refuses at once,
 * even if it also sets ignoreParentGroups, which otherwise ends the walk with a yes.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"

namespace eng {

bool groupsAllowInteraction(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        for (auto* g : p->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

BW_REGISTER_COMPONENT(CanvasGroup);

}  // namespace eng

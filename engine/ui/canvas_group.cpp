/*
 * Climbs from an element through its ancestors, the nearest enabled group first, to decide whether
 * it takes input.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"
#include "engine/ui/ui_kinds.h"

namespace eng {

bool groupsAllowInteraction(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        if (!(uiKindsOf(*p) & kKindGroup)) continue;
        for (auto* g : p->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Tested after interactable, so a locked group still refuses even when it ignores its
            // parents.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

BW_REGISTER_COMPONENT(CanvasGroup);

}  // namespace eng

#pragma once
// Fades and locks a subtree of UI: alpha multiplies everything drawn below it; interactable off
// makes the buttons, toggles, sliders, scroll views and joysticks below ignore the pointer (they
// still block it); blocksRaycasts off lets the pointer pass through to what lies beneath.
#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace eng {

class CanvasGroup : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("alpha", &CanvasGroup::alpha);
        f.field("interactable", &CanvasGroup::interactable);
        f.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // groups above this one no longer apply below it
};

// Whether the groups enclosing `o` (itself included) let its elements take input.
bool groupsAllowInteraction(const Object& o);

}  // namespace eng

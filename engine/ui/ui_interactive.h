#pragma once
// Base of the elements that take the pointer: buttons, toggles, sliders, scroll views and
// joysticks. The UI module hit-tests the pointer and calls these hooks; positions are in UI world
// space (on screen canvases: pixels from the bottom-left corner, y up).
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace eng {

class RectTransform;

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.f};       // now
    glm::vec2 pressPosition{0.f};  // where the press began
    glm::vec2 delta{0.f};          // since the previous event of this pointer
};

class UiInteractive : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("interactable", &UiInteractive::interactable);
    }

    bool interactable = true;

    // Takes input now: interactable, active and enabled, and no canvas group above says otherwise.
    bool isInteractive() const;
    RectTransform* rectTransform() const;
    // A UI world point in this element's local space.
    glm::vec2 toLocal(glm::vec2 uiPoint) const;

    // Drags go to the nearest element up the hierarchy that accepts them, once the pointer has
    // moved past the drag threshold (or at once, for elements that drag without one).
    virtual bool acceptsDrag() const { return false; }
    virtual bool dragsWithoutThreshold() const { return false; }

    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    virtual void pointerClick(const PointerEvent&) {}
    // The press became a drag of another element, or the press target lost its pointer.
    virtual void pointerCancel() {}
    virtual void beginDrag(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}
    virtual void endDrag(const PointerEvent&) {}

    // Called by the layout pass before this element's children are laid out, so elements that
    // place their parts (slider fill, scroll panels, joystick handle) do it first.
    virtual void layoutParts() {}

    // The UI module places the parts of the elements its last layout saw: a newly enabled one
    // asks for a new layout. Overrides call this.
    void onEnable() override;
};

}  // namespace eng

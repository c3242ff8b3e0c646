#pragma once
// On-screen joystick. The element's own rectangle is the zone that takes presses; `background`
// is the ring and `handle` (a child of the background, anchored at its centre) the knob.
//
// Fixed: the ring stays where it is laid out. Floating: the ring is hidden until a press, then
// appears at the press point. Dynamic: like floating, and the ring follows a finger that pulls
// beyond it. Deflection is the offset from the ring's centre over its radius: below the dead
// zone it reads 0, beyond the ring it is clamped to length 1 (so a full diagonal reads ±0.707).
// With keyboardAxes on, the "Horizontal" and "Vertical" input axes (arrow keys, gamepad) drive it
// while it is shown and not held; a hidden joystick steers nothing.
#include "engine/core/ref.h"
#include "engine/ui/ui_interactive.h"

namespace eng {

class RectTransform;

class Joystick : public UiInteractive {
public:
    enum class Type { Fixed, Floating, Dynamic };
    BW_NESTED_ENUM_NAMES(Type, "Fixed", "Floating", "Dynamic")
    enum class Axes { Both, Horizontal, Vertical };
    BW_NESTED_ENUM_NAMES(Axes, "Both", "Horizontal", "Vertical")

    template <class F>
    static void declareFields(F& f) {
        UiInteractive::declareFields(f);
        f.field("joystickType", &Joystick::type);
        f.field("axes", &Joystick::axes);
        f.field("background", &Joystick::background);
        f.field("handle", &Joystick::handle);
        f.field("handleRange", &Joystick::handleRange);
        f.field("deadZone", &Joystick::deadZone);
        f.field("keyboardAxes", &Joystick::keyboardAxes);
    }

    Type type = Type::Fixed;
    Axes axes = Axes::Both;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float handleRange = 1.f;  // how far the knob travels, in ring radii
    float deadZone = 0.f;     // deflection below this reads 0
    bool keyboardAxes = true;

    float horizontal() const { return direction().x; }
    float vertical() const { return direction().y; }
    glm::vec2 direction() const;
    bool isPressed() const { return pointer_ >= 0; }
    // A player's choice at run time: a held stick is let go, a floating ring hides until a press.
    void setType(Type t);

    void onStart() override;
    void onDisable() override;
    bool acceptsDrag() const override { return true; }
    bool dragsWithoutThreshold() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel() override;
    void layoutParts() override;

private:
    void follow(glm::vec2 uiPoint);
    void release();
    float radius() const;
    bool hidesWhenReleased() const { return type != Type::Fixed; }

    int pointer_ = -1;
    glm::vec2 input_{0.f};
    glm::vec2 restPosition_{0.f};  // the ring's laid-out anchored position, to go back to when fixed  // clamped to length 1, before the dead zone
};

}  // namespace eng

#pragma once
// Shared behaviour of buttons, toggles and sliders: the colour tint of their target graphic
// (normal, pressed, disabled), faded over real time so it works while the game is paused.
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_interactive.h"

namespace eng {

class Selectable : public UiInteractive {
public:
    template <class F>
    static void declareFields(F& f) {
        UiInteractive::declareFields(f);
        f.field("targetGraphic", &Selectable::targetGraphic);
        f.field("normalColour", &Selectable::normalColour);
        f.field("highlightedColour", &Selectable::highlightedColour);
        f.field("pressedColour", &Selectable::pressedColour);
        f.field("disabledColour", &Selectable::disabledColour);
        f.field("fadeDuration", &Selectable::fadeDuration);
    }

    Ref<Graphic> targetGraphic;  // none: the graphic on the same object, if any
    glm::vec4 normalColour{1.f};
    glm::vec4 highlightedColour{1.15f, 1.1f, 0.85f, 1.f};  // while it has the keyboard focus
    glm::vec4 pressedColour{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // real seconds

    bool isPressed() const { return pressed_; }
    // The keyboard and gamepad focus of the UI (UiModule::focused()).
    bool isFocused() const;

    // Confirm (Enter, the gamepad's south button) on the focused element: a button clicks, a
    // toggle flips.
    virtual void submit() {}
    // A focus move in a direction (x right, y up, one of them 0); true when the element used it
    // itself (a slider steps its value) so the focus stays.
    virtual bool navigate(glm::ivec2) { return false; }

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void pointerDown(const PointerEvent&) override;
    void pointerUp(const PointerEvent&) override;
    void pointerCancel() override;

protected:
    Graphic* tintTarget() const;
    glm::vec4 wantedTint() const;

private:
    bool pressed_ = false;
    int pressPointer_ = -1;
};

}  // namespace eng

/*
 * Picks one tint from the element's state and fades the target graphic towards it on each update.
 * Disabled wins over pressed, and pressed over focused. Enabling applies the tint at once, without
 * a fade. A press belongs to the pointer that began it, until that pointer lifts, the press is
 * cancelled or the component is disabled.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/ui_module.h"

namespace eng {

Graphic* Selectable::tintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

bool Selectable::isFocused() const {
    const UiModule* ui = world().module<UiModule>();
    return ui && ui->focused() == this;
}

glm::vec4 Selectable::wantedTint() const {
    if (!isInteractive()) return disabledColour;
    if (pressed_) return pressedColour;
    return isFocused() ? highlightedColour : normalColour;
}

void Selectable::onEnable() {
    UiInteractive::onEnable();
    if (Graphic* g = tintTarget()) g->setTint(wantedTint());
}

void Selectable::onUpdate() {
    Graphic* g = tintTarget();
    if (!g) return;
    const glm::vec4 want = wantedTint(), now = g->tint();
    if (now == want) return;
    const float dt = time().unscaledDeltaTime();
    if (fadeDuration <= 0.f) {
        g->setTint(want);
        return;
    }
    // The furthest a channel moves this frame, so a change of 1 takes fadeDuration and a smaller
    // one ends sooner. With 0.1 s and frames of 0.016 s, 1 goes to 0.84, then lands on 0.78.
    const float step = dt / fadeDuration;
    glm::vec4 next;
    for (int i = 0; i < 4; ++i) {
        const float d = want[i] - now[i];
        next[i] = std::abs(d) <= step ? want[i] : now[i] + (d > 0.f ? step : -step);
    }
    g->setTint(next);
}

void Selectable::onDisable() {
    pressed_ = false;
    pressPointer_ = -1;
}

void Selectable::pointerDown(const PointerEvent& e) {
    if (pressed_) return;
    pressed_ = true;
    pressPointer_ = e.pointerId;
}

void Selectable::pointerUp(const PointerEvent& e) {
    if (e.pointerId != pressPointer_) return;
    pressed_ = false;
    pressPointer_ = -1;
}

void Selectable::pointerCancel() {
    pressed_ = false;
    pressPointer_ = -1;
}

BW_REGISTER_COMPONENT(Selectable);

}  // namespace eng

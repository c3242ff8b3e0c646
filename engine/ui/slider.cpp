/*
 * Turns pointer positions, focus moves and direct calls into a value, and sends them all through
 * set(). There the value is clamped and snapped, and only a real change moves the parts and, if
 * asked, notifies. The fill and the handle are placed by anchors worked out from the normalised
 * value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"

namespace eng {

bool Slider::navigate(glm::ivec2 d) {
    const int along = axis() == 0 ? d.x : d.y;
    if (along == 0 || !isInteractive()) return false;
    const float step = step_ > 0.f ? step_ : wholeNumbers_ ? 1.f : std::abs(maxValue_ - minValue_) * 0.1f;
    // The handle follows the key on screen: with RightToLeft a move right gives -1, so the value
    // drops and the handle goes right. A minimum above the maximum flips the sign once more.
    const float sign = static_cast<float>(along) * (reversed() ? -1.f : 1.f) * (maxValue_ >= minValue_ ? 1.f : -1.f);
    setValue(value_ + sign * step);
    return true;
}

int Slider::axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

float Slider::clampValue(float v) const {
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    // Steps count from the lower bound: from 50 to 100 by 25, 80 is 1.2 steps and becomes 75. The
    // cap keeps the upper end reachable: from 0 to 10 by 4, 10 rounds to 12 and comes back to 10.
    if (step_ > 0.f) v = std::min(lo + std::round((v - lo) / step_) * step_, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
}

void Slider::setStep(float step) {
    // An infinite step would make clampValue multiply zero by infinity and yield NaN, so it counts
    // as no step.
    step_ = std::isfinite(step) ? std::max(step, 0.f) : 0.f;
    set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.f, 1.f)); }

void Slider::onCreate() { value_ = clampValue(value_); }

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    // The parts move before the calls and the event run, so listeners find the slider already
    // showing the new value.
    layoutParts();
    if (!notify) return;
    invokeUiCalls(onValueChangedCalls, *this, formatGeneral(value_));
    onValueChanged.raise(value_);
}

void Slider::setFromPointer(glm::vec2 uiPoint) {
    // The track is the fill's (or handle's) parent rectangle, or the slider's own.
    RectTransform* track = rectTransform();
    // Measured against the parent, because the part's own anchors change with the value.
    if (RectTransform* part = fillRect.get() ? fillRect.get() : handleRect.get())
        if (Object* p = part->object().parent())
            if (auto* prt = p->getComponent<RectTransform>()) track = prt;
    if (!track) return;
    const UiRect r = track->rect();
    const int a = axis();
    if (r.size[a] <= 0.f) return;
    // On a track 200 wide, a point 50 from its left edge gives 0.25, or 0.75 when reversed.
    float t = (track->worldToLocal(uiPoint)[a] - r.min[a]) / r.size[a];
    if (reversed()) t = 1.f - t;
    setNormalizedValue(t);
}

void Slider::pointerDown(const PointerEvent& e) {
    Selectable::pointerDown(e);
    if (isInteractive()) setFromPointer(e.position);
}

void Slider::drag(const PointerEvent& e) {
    if (isInteractive()) setFromPointer(e.position);
}

void Slider::layoutParts() {
    const int a = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo{0.f}, hi{1.f};
        // At 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed.
        if (reversed()) lo[a] = 1.f - t;
        else hi[a] = t;
        if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo{0.f}, hi{1.f};
        lo[a] = hi[a] = reversed() ? 1.f - t : t;
        if (handle->anchorMin() != lo || handle->anchorMax() != hi) handle->setAnchors(lo, hi);
    }
}

BW_REGISTER_COMPONENT(Slider);

}  // namespace eng

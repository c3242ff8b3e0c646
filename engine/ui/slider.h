#pragma once
// Slider: a value between min and max, set by pressing and dragging along it. The fill and the
// handle (optional) are stretched and placed by the slider along its direction.
#include <vector>

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace eng {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    BW_NESTED_ENUM_NAMES(Direction, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

    template <class F>
    static void declareFields(F& f) {
        Selectable::declareFields(f);
        f.field("minValue", &Slider::minValue_);
        f.field("maxValue", &Slider::maxValue_);
        f.field("wholeNumbers", &Slider::wholeNumbers_);
        f.field("step", &Slider::step_, atLeast(0));
        f.field("value", &Slider::value_);
        f.field("direction", &Slider::direction);
        f.field("fillRect", &Slider::fillRect);
        f.field("handleRect", &Slider::handleRect);
        f.field("onValueChangedCalls", &Slider::onValueChangedCalls);
    }

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    Event<float> onValueChanged;
    std::vector<UiCall> onValueChangedCalls;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void setRange(float min, float max);
    void setWholeNumbers(bool whole);
    // Values snap to the minimum plus whole steps of this size (0: any value), for a choice of a
    // few, such as 50, 75 and 100 %.
    float step() const { return step_; }
    void setStep(float step);

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onCreate() override;
    bool acceptsDrag() const override { return true; }
    bool dragsWithoutThreshold() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void layoutParts() override;
    // Along its direction a focus move steps the value by its step, else a tenth of the range
    // (one, for whole numbers); across it, the focus moves on.
    bool navigate(glm::ivec2 direction) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void setFromPointer(glm::vec2 uiPoint);
    int axis() const;
    bool reversed() const;

    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    bool wholeNumbers_ = false;
    float step_ = 0.f;
    float value_ = 0.f;
};

}  // namespace eng

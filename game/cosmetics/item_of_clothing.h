#pragma once
// A piece of clothing or armour the hero gains. It is placed inactive; Enable() activates it,
// and each activation pops it (up to _maxValueScale over _durationIncreaseComponent, then down
// to _minValueScale over _durationDecreaseComponent, uniformly, scaled time).
#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace bw {

class ItemOfClothing : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_durationDecreaseComponent", &ItemOfClothing::_durationDecreaseComponent, eng::atLeast(0));
        f.field("_durationIncreaseComponent", &ItemOfClothing::_durationIncreaseComponent, eng::atLeast(0));
        f.field("_maxValueScale", &ItemOfClothing::_maxValueScale);
        f.field("_minValueScale", &ItemOfClothing::_minValueScale);
        f.operation("Enable", &ItemOfClothing::Enable);
        f.operation("Disable", &ItemOfClothing::Disable);
        f.operation("Scaling", &ItemOfClothing::Scaling);
    }

    void onEnable() override { Scaling(); }

    void Enable() { object().setActive(true); }
    void Disable() { object().setActive(false); }
    void Scaling();

private:
    float _durationDecreaseComponent = 0.1f;
    float _durationIncreaseComponent = 0.2f;
    float _maxValueScale = 2.5f;
    float _minValueScale = 1.f;
};

}  // namespace bw

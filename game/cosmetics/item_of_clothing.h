#pragma once
// A piece of clothing or armour the hero gains. It is placed inactive; Enable() activates it,
// and each activation pops it (up to _maxValueScale over _durationIncreaseComponent, then down
// to _minValueScale over _durationDecreaseComponent, uniformly, scaled time).
#include "game/cosmetics/equipment_pop.h"

namespace bw {

class ItemOfClothing : public EquipmentPiece {
public:
    template <class F>
    static void declareFields(F& f) {
        EquipmentPiece::declareFields(f);
        f.field("_maxValueScale", &ItemOfClothing::_maxValueScale);
        f.field("_minValueScale", &ItemOfClothing::_minValueScale);
        f.operation("Enable", &ItemOfClothing::Enable);
        f.operation("Disable", &ItemOfClothing::Disable);
        f.operation("Scaling", &ItemOfClothing::Scaling);
    }

    void Enable() { object().setActive(true); }
    void Disable() { object().setActive(false); }
    void Scaling() override;

private:
    float _maxValueScale = 2.5f;
    float _minValueScale = 1.f;
};

}  // namespace bw

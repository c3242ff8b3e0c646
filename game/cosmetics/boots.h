#pragma once
// A boot the hero gains: each time the component is enabled the boot pops (up to _maxValueScale
// over _durationIncreaseComponent, then down to _minValueScale over _durationDecreaseComponent,
// uniformly) and 0.2 s after the start its burst plays. The component is placed disabled; the
// ability effects enable it. Scaled time throughout.
#include "game/cosmetics/equipment_pop.h"

namespace bw {

class Boots : public BurstingEquipmentPiece {
public:
    template <class F>
    static void declareFields(F& f) {
        BurstingEquipmentPiece::declareFields(f);
        f.field("_maxValueScale", &Boots::_maxValueScale);
        f.field("_minValueScale", &Boots::_minValueScale);
    }

private:
    void Scaling() override;

    float _maxValueScale = 2.5f;
    float _minValueScale = 1.f;
};

}  // namespace bw

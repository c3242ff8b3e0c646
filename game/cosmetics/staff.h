#pragma once
// The staff the hero gains: each time the component is enabled it grows, axis by axis, to
// _maxValueScale* over _durationIncreaseComponent, then shrinks to _minValueScale* over
// _durationDecreaseComponent, and its burst plays 0.2 s after the start. The component is placed
// disabled; the ability effects enable it. Scaled time throughout.
#include "game/cosmetics/equipment_pop.h"

namespace bw {

class Staff : public BurstingEquipmentPiece {
public:
    template <class F>
    static void declareFields(F& f) {
        BurstingEquipmentPiece::declareFields(f);
        f.field("_maxValueScaleX", &Staff::_maxValueScaleX);
        f.field("_maxValueScaleY", &Staff::_maxValueScaleY);
        f.field("_maxValueScaleZ", &Staff::_maxValueScaleZ);
        f.field("_minValueScaleX", &Staff::_minValueScaleX);
        f.field("_minValueScaleY", &Staff::_minValueScaleY);
        f.field("_minValueScaleZ", &Staff::_minValueScaleZ);
    }

private:
    void Scaling() override;

    float _maxValueScaleX = 2.5f;
    float _maxValueScaleY = 2.5f;
    float _maxValueScaleZ = 2.5f;
    float _minValueScaleX = 1.f;
    float _minValueScaleY = 1.f;
    float _minValueScaleZ = 1.f;
};

}  // namespace bw

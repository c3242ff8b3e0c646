#pragma once
// The ring of bats that circles the hero for the vampirism buff: its children grow together to
// _maxScaleValue, the ring turns, and they shrink back (driven by EffectBuffVampirism).
#include "engine/reflect/fields.h"
#include "game/abilities/transformable_of_children.h"

namespace bw {

class TransformableOfBats : public TransformableOfChildren {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_rotation", &TransformableOfBats::_rotation);
        f.field("_speedRotation", &TransformableOfBats::_speedRotation);
        f.field("_durationIncreaseScaling", &TransformableOfBats::_durationIncreaseScaling, eng::atLeast(0));
        f.field("_durationReduceScaling", &TransformableOfBats::_durationReduceScaling, eng::atLeast(0));
        f.field("_minScaleValue", &TransformableOfBats::_minScaleValue);
        f.field("_maxScaleValue", &TransformableOfBats::_maxScaleValue);
        f.field("_durationRotation", &TransformableOfBats::_durationRotation, eng::atLeast(0));
        f.operation("IncreaseScale", &TransformableOfBats::IncreaseScale);
        f.operation("ReduceScale", &TransformableOfBats::ReduceScale);
        f.operation("Rotate", &TransformableOfBats::Rotate);
    }

    TransformableOfBats()
        : TransformableOfChildren({.maxScale = 2.f, .increaseDuration = 1.5f, .reduceDuration = 1.f, .rotationDuration = 4.f}) {}

    // Every child to _maxScaleValue, uniformly, over _durationIncreaseScaling, all at once.
    void IncreaseScale() { ScaleChildren(_maxScaleValue, _durationIncreaseScaling); }
};

}  // namespace bw

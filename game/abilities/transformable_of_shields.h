#pragma once
// The ring of shields that circles the hero for the armour buff: its children grow together to
// _maxScaleValue, the ring turns, and they shrink back (driven by EffectBuffArmor).
#include "engine/reflect/fields.h"
#include "game/abilities/transformable_of_children.h"

namespace bw {

class TransformableOfShields : public TransformableOfChildren {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_rotation", &TransformableOfShields::_rotation);
        f.field("_speedRotation", &TransformableOfShields::_speedRotation);
        f.field("_durationIncreaseScaling", &TransformableOfShields::_durationIncreaseScaling, eng::atLeast(0));
        f.field("_durationReduceScaling", &TransformableOfShields::_durationReduceScaling, eng::atLeast(0));
        f.field("_minScaleValue", &TransformableOfShields::_minScaleValue);
        f.field("_maxScaleValue", &TransformableOfShields::_maxScaleValue);
        f.field("_durationRotation", &TransformableOfShields::_durationRotation, eng::atLeast(0));
        f.operation("IncreaseScale", &TransformableOfShields::IncreaseScale);
        f.operation("ReduceScale", &TransformableOfShields::ReduceScale);
        f.operation("Rotate", &TransformableOfShields::Rotate);
    }

    TransformableOfShields()
        : TransformableOfChildren({.maxScale = 1.f, .increaseDuration = 1.5f, .reduceDuration = 1.f, .rotationDuration = 4.f}) {}

    // Every child to _maxScaleValue, uniformly, over _durationIncreaseScaling, all at once.
    void IncreaseScale() { ScaleChildren(_maxScaleValue, _durationIncreaseScaling); }
};

}  // namespace bw

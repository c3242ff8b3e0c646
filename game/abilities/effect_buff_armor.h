#pragma once
// The armour buff's ring of shields, played each time the component is enabled: the selector
// activates its object when the resist boost is picked.
#include "engine/reflect/fields.h"
#include "game/abilities/effect_buff.h"
#include "game/abilities/transformable_of_shields.h"

namespace eng {
class ContentCheck;
}

namespace bw {

class EffectBuffArmor : public EffectBuff<TransformableOfShields> {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_transformableOfShields", &EffectBuffArmor::_mover);
        f.field("_intervalBetweenRotateAndParticle", &EffectBuffArmor::_intervalBetweenRotateAndParticle, eng::atLeast(0));
        f.field("_intervalBetweenParticleAndReduce", &EffectBuffArmor::_intervalBetweenParticleAndReduce, eng::atLeast(0));
        f.check(&EffectBuffArmor::CheckContent);
    }

    EffectBuffArmor() : EffectBuff("_transformableOfShields") {}

    void CheckContent(eng::ContentCheck& check) const;
};

}  // namespace bw

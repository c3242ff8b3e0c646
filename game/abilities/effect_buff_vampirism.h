#pragma once
// The vampirism buff's ring of bats, played each time the component is enabled: the selector
// activates its object when vampirism is picked.
#include "engine/reflect/fields.h"
#include "game/abilities/effect_buff.h"
#include "game/abilities/transformable_of_bats.h"

namespace eng {
class ContentCheck;
}

namespace bw {

class EffectBuffVampirism : public EffectBuff<TransformableOfBats> {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_transformableOfBats", &EffectBuffVampirism::_mover);
        f.field("_intervalBetweenRotateAndParticle", &EffectBuffVampirism::_intervalBetweenRotateAndParticle, eng::atLeast(0));
        f.field("_intervalBetweenParticleAndReduce", &EffectBuffVampirism::_intervalBetweenParticleAndReduce, eng::atLeast(0));
        f.check(&EffectBuffVampirism::CheckContent);
    }

    EffectBuffVampirism() : EffectBuff("_transformableOfBats") {}

    void CheckContent(eng::ContentCheck& check) const;
};

}  // namespace bw

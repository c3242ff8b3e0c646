#pragma once
// The buffs' ring show, shared by the armour and vampirism buffs: each time the component is
// enabled the ring's objects grow and the ring turns, and after both intervals (scaled time)
// they shrink back. With the movers' defaults the objects grow for 1.5 s, turn for 4 s and start
// shrinking 1.5 s after the start.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/sequence/sequence.h"
#include "game/core/required.h"

namespace bw {

template <class Mover>
class EffectBuff : public eng::Component {
public:
    void onEnable() override { startSequence(PlayEffect()); }

protected:
    explicit EffectBuff(const char* moverField) : _moverField(moverField) {}

    eng::Ref<Mover> _mover;
    float _intervalBetweenRotateAndParticle = 1.f;
    float _intervalBetweenParticleAndReduce = 0.5f;

private:
    eng::Sequence PlayEffect() {
        eng::Ref<Mover> mover = &Required(*this, _mover, _moverField);
        mover->IncreaseScale();
        mover->Rotate();
        co_await eng::wait::seconds(_intervalBetweenRotateAndParticle);
        co_await eng::wait::seconds(_intervalBetweenParticleAndReduce);
        mover->ReduceScale();
    }

    const char* _moverField;
};

}  // namespace bw

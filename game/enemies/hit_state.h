#pragma once
// The sword attack: copies the enemy's damage into the sword and starts the swing; the swing's
// end starts the reload. The hero argument only decides whether to swing: the blow hits whoever
// is inside the sword's sphere when it lands.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/enemies/attack_state.h"
#include "game/enemies/enemy_sword_hitter.h"

namespace bw {

class HitState : public AttackState {
public:
    template <class F>
    static void declareFields(F& f) {
        AttackState::declareFields(f);
        f.field("_swordHitter", &HitState::_swordHitter);
    }

protected:
    // The subscription to HitEnded outlives the state: a swing cut short still ends the attack
    // when the sword reports its end.
    void AttackTarget(Player& target) override;

private:
    void OnHitEnded();

    eng::Ref<EnemySwordHitter> _swordHitter;
};

}  // namespace bw

#include "game/enemies/pursuit_after_attack_transition.h"

#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(PursuitAfterAttackTransition);

void PursuitAfterAttackTransition::onEnable() {
    Transition::onEnable();
    Required(*this, _state, "_state").AttackEnded.add(this, &PursuitAfterAttackTransition::OnAttackEnded);
}

void PursuitAfterAttackTransition::onDisable() {
    // The attack state may be gone already; its subscriptions went with it.
    if (AttackState* state = _state.get())
        state->AttackEnded.remove(this, &PursuitAfterAttackTransition::OnAttackEnded);
}

void PursuitAfterAttackTransition::OnAttackEnded() { NeedTransite = true; }

}  // namespace bw

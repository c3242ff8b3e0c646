#pragma once
// Fires when its attack state reports the attack and its reload over.
#include "game/core/event_transition.h"
#include "game/enemies/attack_state.h"

namespace bw {

class PursuitAfterAttackTransition : public EventTransition<&AttackState::AttackEnded, "_state"> {};

}  // namespace bw

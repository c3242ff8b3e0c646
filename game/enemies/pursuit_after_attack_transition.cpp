/*
 * Registers the component, which adds nothing to its AttackEnded event base.
 */
#include "game/enemies/pursuit_after_attack_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(PursuitAfterAttackTransition);

}  // namespace bw

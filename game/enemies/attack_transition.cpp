/*
 * Registers the component that ties AttackStarter's TargetReached to a state change.
 */
#include "game/enemies/attack_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(AttackTransition);

}  // namespace bw

/*
 * Registers the component; its only addition, the timer restart, is inline in the class.
 */
#include "game/enemies/route_attack_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(RouteAttackTransition);

}  // namespace bw

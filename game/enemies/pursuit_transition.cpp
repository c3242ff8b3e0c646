/*
 * Registers the component; reacting to TargetDetected is left entirely to the base.
 */
#include "game/enemies/pursuit_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(PursuitTransition);

}  // namespace bw

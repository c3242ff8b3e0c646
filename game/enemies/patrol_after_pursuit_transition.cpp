/*
 * Registers the component; its whole behaviour is inherited from the TargetLosted event base.
 */
#include "game/enemies/patrol_after_pursuit_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(PatrolAfterPursuitTransition);

}  // namespace bw

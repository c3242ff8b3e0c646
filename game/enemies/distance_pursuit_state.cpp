/*
 * Registers DistancePursuitState as a component; its behaviour is inherited from PursuitState.
 */
#include "game/enemies/distance_pursuit_state.h"

namespace bw {

BW_REGISTER_COMPONENT(DistancePursuitState);

}  // namespace bw

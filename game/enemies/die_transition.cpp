/*
 * Registers the component that ties Enemy's Died to a state change.
 */
#include "game/enemies/die_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(DieTransition);

}  // namespace bw

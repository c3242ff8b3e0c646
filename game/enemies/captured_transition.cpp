/*
 * Registers the component that ties Enemy's Captured to a state change.
 */
#include "game/enemies/captured_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(CapturedTransition);

}  // namespace bw

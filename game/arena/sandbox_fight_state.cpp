/*
 * Registers the sandbox fight state, which adds no behaviour to State.
 */
#include "game/arena/sandbox_fight_state.h"

namespace bw {

BW_REGISTER_COMPONENT(SandboxFightState);

}  // namespace bw

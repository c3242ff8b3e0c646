/*
 * Registers the transition as a component; its behaviour is all in the header.
 */
#include "game/core/game_over_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(GameOverTransition);

}  // namespace bw

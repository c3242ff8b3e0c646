#pragma once
// Fires when the hero dies, wherever the killing blow came from.
#include "game/core/event_transition.h"
#include "game/player/player.h"

namespace bw {

class GameOverTransition : public EventTransition<&Player::Died, "_player"> {};

}  // namespace bw

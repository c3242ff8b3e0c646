#pragma once
// Fires when the enemy dies.
#include "game/core/event_transition.h"
#include "game/enemies/enemy.h"

namespace bw {

class DieTransition : public EventTransition<&Enemy::Died, "_enemy", From::Object> {};

}  // namespace bw

#pragma once
// Fires when a spell captures the enemy.
#include "game/core/event_transition.h"
#include "game/enemies/enemy.h"

namespace bw {

class CapturedTransition : public EventTransition<&Enemy::Captured, "_enemy", From::Object> {};

}  // namespace bw

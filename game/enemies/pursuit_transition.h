#pragma once
// Fires when the hero comes into the enemy's sight. Only the event counts: entering with the
// hero already in sight does not fire until he leaves and comes back.
#include "game/core/event_transition.h"
#include "game/enemies/enemy_visibility_range.h"

namespace bw {

class PursuitTransition : public EventTransition<&EnemyVisibilityRange::TargetDetected, "_visibilityRange"> {};

}  // namespace bw

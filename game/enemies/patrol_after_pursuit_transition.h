#pragma once
// Fires when the hero leaves the enemy's sight or dies in it. Only the event counts: entering
// with the hero already out of sight does not fire.
#include "game/core/event_transition.h"
#include "game/enemies/enemy_visibility_range.h"

namespace bw {

class PatrolAfterPursuitTransition
    : public EventTransition<&EnemyVisibilityRange::TargetLosted, "_visibilityRange", From::Children> {};

}  // namespace bw

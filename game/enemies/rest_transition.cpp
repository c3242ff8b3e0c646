/*
 * While enabled, listens for the patrol state's TargetReached and makes one random draw for each
 * arrival.
 */
#include "game/enemies/rest_transition.h"

#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/core/required.h"
#include "game/enemies/patrol_state.h"

namespace bw {

BW_REGISTER_COMPONENT(RestTransition);

void RestTransition::onCreate() { _patrolState = getComponent<PatrolState>(); }

void RestTransition::onEnable() {
    Transition::onEnable();
    Required(*this, _patrolState, "_patrolState").TargetReached.add(this, &RestTransition::OnTargetReached);
}

void RestTransition::onDisable() {
    if (PatrolState* patrol = _patrolState.get()) patrol->TargetReached.remove(this, &RestTransition::OnTargetReached);
}

// Assigns the flag instead of only raising it: a draw of 3.1 sets it, 7.2 clears it.
void RestTransition::OnTargetReached() { NeedTransite = world().random().range(0.f, kMaxDraw) <= kRestAtMost; }

}  // namespace bw

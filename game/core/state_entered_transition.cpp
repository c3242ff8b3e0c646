/*
 * Looks at the watched state on enabling as well as on each update, after the base onEnable has
 * reset the flag.
 */
#include "game/core/state_entered_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(StateEnteredTransition);

void StateEnteredTransition::onEnable() {
    Transition::onEnable();
    Check();
}

void StateEnteredTransition::onUpdate() { Check(); }

void StateEnteredTransition::Check() {
    if (const State* watched = _watchedState.get(); watched && watched->enabled()) NeedTransite = true;
}

}  // namespace bw

/*
 * Each enabling starts its own wait as a sequence, which sets NeedTransite when it runs out.
 */
#include "game/enemies/pursuit_after_stun_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(PursuitAfterStunTransition);

void PursuitAfterStunTransition::onEnable() {
    Transition::onEnable();
    startSequence(WaitStun());
}

eng::Sequence PursuitAfterStunTransition::WaitStun() {
    co_await eng::wait::seconds(_stunDuratin);
    NeedTransite = true;
}

}  // namespace bw

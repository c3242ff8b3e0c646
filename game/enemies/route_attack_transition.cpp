/*
 * Enabling restarts the timer and listens for its end; the handler sets the flag.
 */
#include "game/enemies/route_attack_transition.h"

#include "game/core/required.h"
#include "game/enemies/timer.h"

namespace bw {

BW_REGISTER_COMPONENT(RouteAttackTransition);

void RouteAttackTransition::onEnable() {
    Transition::onEnable();
    Timer& timer = Required(*this, _attackTimer, "_attackTimer");
    timer.StartCounting();
    timer.TimeCounted.add(this, &RouteAttackTransition::OnTimeCounted);
}

void RouteAttackTransition::onDisable() {
    // Only the subscription is dropped. The timer is not stopped here; the next enabling calls
    // StartCounting again.
    if (Timer* timer = _attackTimer.get()) timer->TimeCounted.remove(this, &RouteAttackTransition::OnTimeCounted);
}

void RouteAttackTransition::OnTimeCounted() { NeedTransite = true; }

}  // namespace bw

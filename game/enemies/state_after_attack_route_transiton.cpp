/*
 * Takes a state from the router, makes it the target and fires. A choice already held is read on
 * enabling; later ones arrive through Routed.
 */
#include "game/enemies/state_after_attack_route_transiton.h"

#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(StateAfterAttackRouteTransiton);

void StateAfterAttackRouteTransiton::onEnable() {
    Transition::onEnable();
    AttacksRouter& router = Required(*this, _attacksRouter, "_attacksRouter");
    if (State* next = router.NextState()) {
        // The target is set before the flag, so the flag is not raised here for the previous
        // target.
        SetState(next);
        NeedTransite = true;
    }
    router.Routed.add(this, &StateAfterAttackRouteTransiton::OnRouted);
}

void StateAfterAttackRouteTransiton::onDisable() {
    // The router may be gone already; its subscriptions went with it.
    if (AttacksRouter* router = _attacksRouter.get()) router->Routed.remove(this, &StateAfterAttackRouteTransiton::OnRouted);
}

void StateAfterAttackRouteTransiton::OnRouted(State* state) {
    SetState(state);
    NeedTransite = true;
}

}  // namespace bw

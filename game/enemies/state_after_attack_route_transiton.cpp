/*
 * Routes a choice already held on arming and one announced later through the same handler.
 */
#include "game/enemies/state_after_attack_route_transiton.h"

namespace bw {

BW_REGISTER_COMPONENT(StateAfterAttackRouteTransiton);

void StateAfterAttackRouteTransiton::Arm(AttacksRouter& router) {
    if (State* next = router.NextState()) OnEvent(next);
}

void StateAfterAttackRouteTransiton::OnEvent(State* state) {
    // Target first, then flag, so a raised flag already has the routed state behind it.
    SetState(state);
    NeedTransite = true;
}

}  // namespace bw

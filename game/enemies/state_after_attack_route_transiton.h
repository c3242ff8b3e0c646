#pragma once
// Follows the router's choice: its target becomes the routed state and it fires. Enabled while
// the router still holds a choice, it takes that one and fires at once. The only transition
// whose target changes at run time.
#include "game/core/event_transition.h"
#include "game/enemies/attacks_router.h"

namespace bw {

class StateAfterAttackRouteTransiton : public EventTransition<&AttacksRouter::Routed, "_attacksRouter"> {
private:
    void Arm(AttacksRouter& router) override;
    void OnEvent(State* state) override;
};

}  // namespace bw

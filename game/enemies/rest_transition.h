#pragma once
// On each patrol arrival, about one time in two, the enemy stops for a rest: a draw from
// [0, 10] sets the flag when it is at most 5, and clears it otherwise.
#include "game/core/event_transition.h"
#include "game/enemies/patrol_state.h"

namespace bw {

class RestTransition : public EventTransition<&PatrolState::TargetReached, "_patrolState", From::Object> {
private:
    static constexpr float kMaxDraw = 10.f;
    static constexpr float kRestAtMost = 5.f;

    void OnEvent() override;
};

}  // namespace bw

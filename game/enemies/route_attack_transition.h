#pragma once
// Fires one full timer delay after its state was entered: enabling restarts the timer, and its
// TimeCounted sets the flag.
#include "game/core/event_transition.h"
#include "game/enemies/timer.h"

namespace bw {

class RouteAttackTransition : public EventTransition<&Timer::TimeCounted, "_attackTimer"> {
private:
    void Arm(Timer& timer) override { timer.StartCounting(); }
};

}  // namespace bw

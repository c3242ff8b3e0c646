#pragma once
// A pursuit of its own type, so one template can hold a second pursuit state with its own
// tuning and transitions. It behaves exactly as PursuitState.
#include "game/enemies/pursuit_state.h"

namespace bw {

class DistancePursuitState : public PursuitState {
public:
    template <class F>
    static void declareFields(F& f) {
        PursuitState::declareFields(f);
    }
};

}  // namespace bw

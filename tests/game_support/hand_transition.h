#pragma once
// A transition the test fires by hand.
#include "game/core/state.h"
#include "game/core/transition.h"

namespace game_testing {

class HandTransition : public bw::Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::Transition::declareFields(f);
    }
    // Out of line, so that whatever uses the class also links its registration.
    ~HandTransition() override;
    void Fire() { NeedTransite = true; }
};

}  // namespace game_testing

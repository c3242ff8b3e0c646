#pragma once
// Fires once the watched state has been entered by someone other than the flow's driver (the
// tutorial enters the finish itself), so the driver follows it there and leaves its current state,
// whose other transitions (the game over) then no longer listen.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"
#include "game/core/transition.h"

namespace bw {

class StateEnteredTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
        f.field("_watchedState", &StateEnteredTransition::_watchedState);
    }

    void onEnable() override;
    void onUpdate() override;

private:
    void Check();

    eng::Ref<State> _watchedState;  // a missing one never fires
};

}  // namespace bw

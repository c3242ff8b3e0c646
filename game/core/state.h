#pragma once
// A state of a state machine. Its entry work is its enable hook, its exit work its disable hook,
// and its per-frame work runs only while it is enabled. States are placed disabled; only a driver
// enables them, through EnterState and Exit.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/transition.h"  // subclasses declare the inherited fields

namespace bw {

class State : public eng::Component {
public:
    ~State() override = 0;

    template <class F>
    static void declareFields(F& f) {
        f.field("_transitions", &State::_transitions);
    }

    // Enables the transitions in list order, then the state, so every transition is armed before
    // the state's entry work runs. Does nothing when the state is already enabled.
    void EnterState();
    // The target of the first transition, in list order, whose flag is set; nothing when none
    // is set or that transition has no target (a fired transition hides every one after it).
    State* TryGetNextState() const;
    // Disables the transitions in list order, then the state. Does nothing when it is disabled.
    void Exit();

private:
    std::vector<eng::Ref<Transition>> _transitions;  // in order of priority
};

}  // namespace bw

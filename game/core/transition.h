#pragma once
// A transition watches for one condition, usually by subscribing to an event when enabled, and
// sets NeedTransite when it is met. The driver asks the current state which one has fired.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class State;

class Transition : public eng::Component {
public:
    ~Transition() override = 0;

    template <class F>
    static void declareFields(F& f) {
        f.field("_targetState", &Transition::_targetState);
    }

    // Subclasses run this first, then subscribe to their trigger. Disabling keeps the flag.
    void onEnable() override;

    State* TargetState() const;

    // Set by the transition when its condition is met; cleared only when it is enabled again.
    bool NeedTransite = false;

protected:
    void SetState(State* state);

private:
    eng::Ref<State> _targetState;
};

}  // namespace bw

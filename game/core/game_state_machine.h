#pragma once
// The driver of a level's game flow: enters its first state at creation, then once per frame
// moves to the target of the first fired transition of the current state (at most one move per
// frame). It never stops.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class State;

class GameStateMachine : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_firstState", &GameStateMachine::_firstState);
    }

    // A missing first state is a configuration error: eng::NullReferenceError, nothing entered.
    void onCreate() override;
    void onUpdate() override;

private:
    void Transit(State& nextState);

    eng::Ref<State> _firstState;
    eng::Ref<State> _currentState;
};

}  // namespace bw

#pragma once
// The behaviour driver of one enemy. Placed disabled; once enabled it enters its first state
// before its first frame, then each frame follows the first fired transition of the current
// state. The enemy's death stops it for good.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace bw {

class Enemy;
class State;

class EnemyStateMachine : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_firstState", &EnemyStateMachine::_firstState);
        f.operation("Activate", &EnemyStateMachine::Activate);
    }

    // A missing first state is a configuration error (eng::NullReferenceError); otherwise finds
    // the Enemy on this object.
    void onCreate() override;
    // Listens to the enemy's death from here, so before any transition of a state can.
    void onEnable() override;
    void onDisable() override;
    // The first state is entered here, not on enable, and never after the enemy has died.
    void onStart() override;
    void onUpdate() override;

    // Enables the driver; the same as Enemy::ActivateStateMachine.
    void Activate();

    // The state now running; nullptr before the start and after the enemy's death.
    State* CurrentState() const;

private:
    void Transit(State& nextState);
    void OnDied();

    eng::Ref<State> _firstState;
    eng::Ref<State> _currentState;
    eng::Ref<Enemy> _enemy;
    bool _isStopped = false;  // the enemy died: no state is ever entered again
};

}  // namespace bw

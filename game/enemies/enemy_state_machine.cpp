/*
 * Keeps one state running at a time: onStart enters the first, onUpdate asks the current one for a
 * successor, and Transit swaps them. OnDied exits the current state and ends the cycle.
 */
#include "game/enemies/enemy_state_machine.h"

#include "game/core/required.h"
#include "game/core/state.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(EnemyStateMachine);

void EnemyStateMachine::onCreate() {
    // Called only for its check; the returned reference is not needed.
    Required(*this, _firstState, "_firstState");
    _enemy = getComponent<Enemy>();
}

void EnemyStateMachine::onEnable() {
    if (Enemy* enemy = _enemy.get()) enemy->Died.add(this, &EnemyStateMachine::OnDied);
}

void EnemyStateMachine::onDisable() {
    if (Enemy* enemy = _enemy.get()) enemy->Died.remove(this, &EnemyStateMachine::OnDied);
}

void EnemyStateMachine::onStart() {
    // An enemy that died between its activation and its first frame stays stopped.
    if (_isStopped) return;
    State* first = _firstState.get();
    if (!first) return;  // reported at creation
    _currentState = first;
    first->EnterState();
}

void EnemyStateMachine::onUpdate() {
    State* current = _currentState.get();
    if (!current) return;
    if (State* next = current->TryGetNextState()) Transit(*next);
}

void EnemyStateMachine::Activate() { setEnabled(true); }

State* EnemyStateMachine::CurrentState() const { return _currentState.get(); }

void EnemyStateMachine::Transit(State& nextState) {
    // The old state exits first, so its clean-up cannot undo what the new one sets up.
    if (State* current = _currentState.get()) current->Exit();
    // Stored before entry, so a death during EnterState makes OnDied exit the new state.
    _currentState = &nextState;
    nextState.EnterState();
}

void EnemyStateMachine::OnDied() {
    if (State* current = _currentState.get()) current->Exit();
    _currentState = nullptr;
    // Disabling alone would not last, since Activate can enable the driver again; the flag then
    // keeps onStart from entering a state.
    _isStopped = true;
    setEnabled(false);
}

}  // namespace bw

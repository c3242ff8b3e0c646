/*
 * Holds one current state and asks it for a successor each frame; a move exits the old state
 * before it enters the new one.
 */
#include "game/core/game_state_machine.h"

#include "engine/reflect/fields.h"
#include "game/core/required.h"
#include "game/core/state.h"

namespace bw {

BW_REGISTER_COMPONENT(GameStateMachine);

void GameStateMachine::onCreate() {
    State& first = Required(*this, _firstState, "_firstState");
    _currentState = &first;
    first.EnterState();
}

void GameStateMachine::onUpdate() {
    State* current = _currentState.get();
    // When the current state no longer resolves, the frame passes without a move.
    if (!current) return;
    if (State* next = current->TryGetNextState()) Transit(*next);
}

void GameStateMachine::Transit(State& nextState) {
    if (State* current = _currentState.get()) current->Exit();
    _currentState = &nextState;
    nextState.EnterState();
}

}  // namespace bw

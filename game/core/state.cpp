/*
 * Switches a state and its transitions on and off together and polls the transitions for the next
 * state; empty entries in the list are skipped.
 */
#include "game/core/state.h"

#include "engine/reflect/fields.h"
#include "game/core/transition.h"

namespace bw {

BW_REGISTER_COMPONENT(State);

State::~State() = default;

void State::EnterState() {
    if (enabled()) return;
    for (auto& t : _transitions)
        if (Transition* transition = t.get()) transition->setEnabled(true);
    setEnabled(true);
}

State* State::TryGetNextState() const {
    for (auto& t : _transitions)
        if (Transition* transition = t.get(); transition && transition->NeedTransite) return transition->TargetState();
    return nullptr;
}

void State::Exit() {
    if (!enabled()) return;
    for (auto& t : _transitions)
        if (Transition* transition = t.get()) transition->setEnabled(false);
    // Last, so the state's disable hook runs with its transitions already off.
    setEnabled(false);
}

}  // namespace bw

/*
 * Keeps a fired flag and a target; enabling lowers the flag, so an old trigger cannot fire a
 * re-entered state.
 */
#include "game/core/transition.h"

#include "engine/reflect/fields.h"
#include "game/core/state.h"

namespace bw {

BW_REGISTER_COMPONENT(Transition);

Transition::~Transition() = default;

void Transition::onEnable() { NeedTransite = false; }

State* Transition::TargetState() const { return _targetState.get(); }

void Transition::SetState(State* state) { _targetState = state; }

}  // namespace bw

#pragma once
// The sandbox's flow before the game over: the fight runs by itself (SandboxStarter starts the
// enemies), so the state has no work of its own; its game-over transition leads on to the
// level's GameOverState when the hero falls.
#include "engine/reflect/fields.h"
#include "game/core/state.h"

namespace bw {

class SandboxFightState : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
    }
};

}  // namespace bw

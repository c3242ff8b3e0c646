#pragma once
// Stand-in level flow until the real game-flow states exist: after a number of seconds of game
// time in this state it completes the level, so a headless run walks through every level.
#include "engine/core/ref.h"
#include "game/core/state.h"

namespace bw {

class GameSceneManager;

class PlaceholderAutoAdvanceState : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_seconds", &PlaceholderAutoAdvanceState::_seconds);
        f.field("_sceneManager", &PlaceholderAutoAdvanceState::_sceneManager);
    }

    void onEnable() override;
    void onUpdate() override;

private:
    float _seconds = 5.f;  // scaled seconds in the state before the level completes
    eng::Ref<GameSceneManager> _sceneManager;
    float _elapsed = 0.f;
    bool _completed = false;
};

}  // namespace bw

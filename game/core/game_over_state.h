#pragma once
// The hero has fallen: the HUD goes and the game-over panel, whose button restarts the level.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"

namespace bw {

class GameOverDisplay;
class UI;

class GameOverState : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_ui", &GameOverState::_ui);
        f.field("_gameOverDisplay", &GameOverState::_gameOverDisplay);
    }

    void onEnable() override;

private:
    eng::Ref<UI> _ui;
    eng::Ref<GameOverDisplay> _gameOverDisplay;
};

}  // namespace bw

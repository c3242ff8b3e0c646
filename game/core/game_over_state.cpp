/*
 * Entering this state publishes the level's failure, disables the input and player stats UI and
 * enables the game-over panel.
 */
#include "game/core/game_over_state.h"

#include "engine/core/world.h"
#include "game/core/game_facts.h"
#include "game/core/required.h"
#include "game/ui/game_over_display.h"
#include "game/ui/ui.h"

namespace bw {

BW_REGISTER_COMPONENT(GameOverState);

void GameOverState::onEnable() {
    GameFact fact;
    fact.kind = FactKind::LevelFailed;
    // Published first, so the failure is told even when a missing reference below throws.
    FactsOf(world()).Publish(fact);
    UI& ui = Required(*this, _ui, "_ui");
    ui.DisableInputUI();
    ui.DisablePlayerStatsUI();
    Required(*this, _gameOverDisplay, "_gameOverDisplay").Enable();
}

}  // namespace bw

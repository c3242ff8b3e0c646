#include "game/ui/game_over_display.h"

#include "engine/ui/button.h"
#include "game/core/game_scene_manager.h"

namespace bw {

BW_REGISTER_COMPONENT(GameOverDisplay);

void GameOverDisplay::Leave(GameSceneManager& sceneManager) { sceneManager.ReloadScene(); }

}  // namespace bw

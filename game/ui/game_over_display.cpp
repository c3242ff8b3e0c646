#include "game/ui/game_over_display.h"

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/ui/button.h"
#include "game/core/game_scene_manager.h"

namespace bw {

BW_REGISTER_COMPONENT(GameOverDisplay);

void GameOverDisplay::Leave() {
    // A level's panel without its manager is a broken level (reported as such); only a scene
    // that has no manager at all plays itself again.
    if (_sceneManager || IsInLevel())
        EndDisplay::Leave();
    else  // a named scene outside the build list has no index to load it by
        world().loadScene(scene().buildIndex() >= 0 ? std::to_string(scene().buildIndex()) : scene().name());
}

bool GameOverDisplay::IsInLevel() const {
    for (const std::unique_ptr<eng::Object>& root : scene().roots())
        if (root->getComponentInChildren<GameSceneManager>(true)) return true;
    return false;
}

void GameOverDisplay::Leave(GameSceneManager& sceneManager) { sceneManager.ReloadScene(); }

void GameOverDisplay::CheckContent(eng::ContentCheck& check) const { CheckPanel(check, IsInLevel()); }

}  // namespace bw

#include "game/core/game_scene_manager.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/fields.h"
#include "game/analytics/analytic_manager.h"
#include "game/core/data.h"
#include "game/core/game_facts.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(GameSceneManager);

bool GameSceneManager::IsLevelIndex(int buildIndex) const { return buildIndex >= 1 && buildIndex < world().sceneCount(); }

void GameSceneManager::onCreate() {
    Data& data = Required(*this, _data, "_data");
    data.Load();
    // A scene outside the build list (a test or sandbox scene) has no index a boot could load.
    if (IsLevelIndex(world().activeSceneIndex())) data.SetLevelIndex(world().activeSceneIndex());
    data.Save();
    _displayedLevelNumber = data.GetDisplayedLevelNumber();
}

void GameSceneManager::onStart() {
    // The level has begun whether or not its analytics can be told.
    GameFact started;
    started.kind = FactKind::LevelStarted;
    started.name = scene().name();
    started.index = _displayedLevelNumber;
    FactsOf(world()).Publish(started);
    // A level that passed on while it was being made (a completed tutorial) was never played:
    // the next level reports its own start.
    if (world().hasPendingSceneLoad()) return;
    Required(*this, _analytic, "_analytic").SendEventOnLevelStart(_displayedLevelNumber);
    world().log().write(std::to_string(_displayedLevelNumber));
}

void GameSceneManager::LoadNextScene() {
    Data& data = Required(*this, _data, "_data");
    Required(*this, _analytic, "_analytic").SendEventOnLevelComplete(data.GetDisplayedLevelNumber());
    const int current = world().activeSceneIndex();
    // With 4 scenes in the build, 1 leads to 2 and 3 leads back to 1.
    const int next = IsLevelIndex(current) && IsLevelIndex(current + 1) ? current + 1 : 1;
    _nextLevelIndex = next;
    data.SetLevelIndex(next);
    data.AddDisplayedLevelNumber();
    // The next scene's Data reads the record from the store, so the save has to come before the
    // load.
    data.Save();
    world().loadScene(next);
}

void GameSceneManager::ReloadScene() {
    Required(*this, _analytic, "_analytic").SendEventOnLevelRestart(Required(*this, _data, "_data").GetDisplayedLevelNumber());
    world().loadScene(world().activeSceneIndex());
}

void GameSceneManager::LevelFail() {
    Required(*this, _analytic, "_analytic").SendEventOnFail(Required(*this, _data, "_data").GetDisplayedLevelNumber());
}

void GameSceneManager::onApplicationQuit() {
    // Fetched outside the try block: without the data there is nothing to save, so this error may
    // leave the method.
    Data& data = Required(*this, _data, "_data");
    // Analytics are reports about the session; losing one must never lose the player's progress.
    try {
        // Required is called inside the try block, so a missing analytics reference is reported
        // and the save below still happens.
        Required(*this, _analytic, "_analytic")
            .SendEventOnGameExit(data.GetRegistrationDate(), data.GetSessionCount(), data.GetNumberDaysAfterRegistration(),
                                 data.GetCurrentSoft());
    } catch (const std::exception& e) {
        world().reportError(object().path() + " GameSceneManager exit events", e);
    }
    data.Save();
}

}  // namespace bw

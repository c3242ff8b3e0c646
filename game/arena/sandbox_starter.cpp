/*
 * Gathers the scene's enemies, then gives each one its target and sets its behaviour going, either
 * straight from onStart or from a sequence that waits first.
 */
#include "game/arena/sandbox_starter.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/required.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(SandboxStarter);

void SandboxStarter::onStart() {
    if (_delay > 0.f)
        startSequence(StartAfterDelay());
    else
        StartEnemies();
}

eng::Sequence SandboxStarter::StartAfterDelay() {
    co_await eng::wait::seconds(_delay);
    StartEnemies();
}

void SandboxStarter::StartEnemies() {
    // Resolved before anything changes, so a missing hero leaves the enemies and the last count
    // untouched.
    Player& hero = Required(*this, _hero, "_hero");
    // Handles first: starting one enemy's behaviour may add or remove objects.
    std::vector<eng::Ref<Enemy>> enemies;
    for (const std::unique_ptr<eng::Object>& root : scene().roots())
        for (Enemy* enemy : root->getComponentsInChildren<Enemy>(true)) enemies.emplace_back(enemy);
    _startedCount = 0;
    for (const eng::Ref<Enemy>& ref : enemies) {
        Enemy* enemy = ref.get();
        // An enemy removed by an earlier one's start is skipped and not counted.
        if (!enemy) continue;
        // The target is set first so the behaviour has it when it starts.
        enemy->SetTarget(&hero);
        enemy->ActivateStateMachine();
        ++_startedCount;
    }
}

}  // namespace bw

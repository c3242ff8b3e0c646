/*
 * Takes a group of enemies from hidden to shown to all dead. Init collects them and must come
 * before the spawn, which walks that list; StartSpawn then waits and calls Spawn, which prepares
 * and shows each enemy and begins listening to Died. OnEnemyDied counts the deaths and raises
 * AllEnemiesDied once.
 */
#include "game/waves/enemies_group.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/particle_system.h"
#include "game/core/game_facts.h"
#include "game/effects/size_scaler.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/waves/wave_layout.h"

namespace bw {

BW_REGISTER_COMPONENT(EnemiesGroup);

void EnemiesGroup::Init(Player* target) {
    _target = target;
    _enemies.clear();
    for (Enemy* enemy : object().getComponentsInChildren<Enemy>(true)) _enemies.emplace_back(enemy);
}

void EnemiesGroup::StartSpawn() {
    if (_isSpawned) return;  // its enemies are out already; showing them again would raise the dead
    if (_waitSpawnEnemies) _waitSpawnEnemies.stop();
    if (eng::ParticleSystem* effect = _emergenceEffect.get()) effect->play();
    _waitSpawnEnemies = startSequence(WaitSpawnEnemies());
}

eng::Sequence EnemiesGroup::WaitSpawnEnemies() {
    co_await eng::wait::seconds(kSpawnDelay);
    Spawn();
}

void EnemiesGroup::Spawn() {
    // Checked here as well as in StartSpawn, since derived groups can call Spawn without going
    // through it.
    if (_isSpawned) return;
    _isSpawned = true;
    for (const auto& ref : _enemies) {
        Enemy* enemy = ref.get();
        if (!enemy) continue;
        // Target, size and behaviour are set up while the enemy's object is still to be shown, so
        // it has its target by the time it becomes active.
        enemy->SetTarget(_target.get());
        if (SizeScaler* scaler = enemy->getComponent<SizeScaler>()) scaler->DoTargetSize();
        if (_isEnemiesActiveAtStart) enemy->ActivateStateMachine();
        enemy->object().setActive(true);
    }
    SubscribeToEnemies();
}

void EnemiesGroup::ActivateEnemys() {
    for (const auto& ref : _enemies)
        if (Enemy* enemy = ref.get()) enemy->ActivateStateMachine();
}

void EnemiesGroup::OnEnemyDied() {
    _diedEnemyCount += 1;
    // With 3 enemies the first two deaths return here and the third raises the event. EnemyCount
    // is the length of the collected list, so an enemy whose object is gone still counts towards
    // the total.
    if (_isAllDied || _diedEnemyCount < EnemyCount()) return;
    _isAllDied = true;
    AllEnemiesDied.raise();
}

void EnemiesGroup::onEnable() {
    // Before the first spawn there is nothing to follow; Spawn subscribes by itself. Afterwards
    // this restores what onDisable removed.
    if (_isSpawned) SubscribeToEnemies();
}

void EnemiesGroup::onDisable() { UnsubscribeFromEnemies(); }

void EnemiesGroup::SubscribeToEnemies() {
    for (const auto& ref : _enemies)
        if (Enemy* enemy = ref.get()) {
            enemy->Died.remove(this, &EnemiesGroup::OnEnemyDied);  // never twice
            enemy->Died.add(this, &EnemiesGroup::OnEnemyDied);
        }
}

void EnemiesGroup::UnsubscribeFromEnemies() {
    for (const auto& ref : _enemies)
        if (Enemy* enemy = ref.get()) enemy->Died.remove(this, &EnemiesGroup::OnEnemyDied);
}

void EnemiesGroup::CheckContent(eng::ContentCheck& check) const {
    if (object().getComponentsInChildren<Enemy>(true).empty())
        check.error("group has no enemies: its stage would never end");
    if (!_isEnemiesActiveAtStart && !IsInFirstStageOfFirstWave(object()))
        check.error(
            "group's enemies wait to be activated (_isEnemiesActiveAtStart is off), but only the first stage of "
            "the first wave is ever activated: its enemies would never start");
}

}  // namespace bw

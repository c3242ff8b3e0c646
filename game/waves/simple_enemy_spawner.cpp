/*
 * Keeps replacing enemies for as long as spawning is switched on. StartSpawn sets the flag and
 * starts a wait that ends in Spawn, which clones the template, prepares the clone and follows its
 * Died event; OnEnemyDied then starts the next wait. At most one wait is pending, because each new
 * one stops the one before. StopSpawn ends the cycle but leaves living enemies alone.
 */
#include "game/waves/simple_enemy_spawner.h"

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/core/game_facts.h"
#include "game/effects/size_scaler.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(SimpleEnemySpawner);

void SimpleEnemySpawner::StartSpawn() {
    if (_waitSpawnEnemies) _waitSpawnEnemies.stop();
    // Spawn tests this flag after the wait, so it has to be set for the clone to appear.
    _isSpawned = true;
    _waitSpawnEnemies = startSequence(WaitSpawnEnemies());
}

void SimpleEnemySpawner::StopSpawn() {
    _isSpawned = false;
    if (_waitSpawnEnemies) _waitSpawnEnemies.stop();
}

eng::Sequence SimpleEnemySpawner::WaitSpawnEnemies() {
    PlayEmergenceEffect();
    co_await eng::wait::seconds(kSpawnDelay);
    Spawn();
}

void SimpleEnemySpawner::Spawn() {
    if (!_isSpawned) return;
    const eng::Object* source = _enemyPrefabs.source();
    if (!source)
        throw eng::NullReferenceError("null reference: SimpleEnemySpawner on \"" + object().path() +
                                      "\": _enemyPrefabs is not set");
    // Under the spawner, where the template places itself relative to it.
    eng::Object* clone = scene().instantiate(*source, &object());
    Enemy* enemy = clone->getComponent<Enemy>();
    if (!enemy)
        throw eng::NullReferenceError("null reference: SimpleEnemySpawner on \"" + object().path() +
                                      "\": _enemyPrefabs has no Enemy on its root");
    if (SizeScaler* scaler = clone->getComponent<SizeScaler>()) scaler->DoTargetSize();
    if (_isEnemiesActiveAtStart) enemy->ActivateStateMachine();
    // Listed even when the spawner is disabled; onEnable then subscribes to it later.
    _livingEnemies.emplace_back(enemy);
    if (isActiveAndEnabled()) enemy->Died.add(this, &SimpleEnemySpawner::OnEnemyDied);
}

void SimpleEnemySpawner::OnEnemyDied() {
    // The dead one is not followed any more (it dies once).
    std::erase_if(_livingEnemies, [this](const eng::Ref<Enemy>& ref) {
        // Died carries no argument, so the dead are found by their health: anything at 0 or below
        // is dropped, as are references whose enemy is gone.
        Enemy* enemy = ref.get();
        if (enemy && enemy->Health() > 0.f) return false;
        if (enemy) enemy->Died.remove(this, &SimpleEnemySpawner::OnEnemyDied);
        return true;
    });
    if (!_isSpawned) return;
    if (_waitSpawnEnemies) _waitSpawnEnemies.stop();
    PlayEmergenceEffect();
    // A second death during the wait restarts it, so the two deaths together bring one
    // replacement.
    _waitSpawnEnemies = startSequence(WaitSpawnEnemies());
}

void SimpleEnemySpawner::PlayEmergenceEffect() {
    if (eng::ParticleSystem* effect = _emergenceEffect.get()) effect->play();
}

void SimpleEnemySpawner::onEnable() {
    for (const auto& ref : _livingEnemies)
        if (Enemy* enemy = ref.get()) {
            // Removing first keeps a single listener per enemy, so one death is handled once.
            enemy->Died.remove(this, &SimpleEnemySpawner::OnEnemyDied);
            enemy->Died.add(this, &SimpleEnemySpawner::OnEnemyDied);
        }
}

void SimpleEnemySpawner::onDisable() {
    for (const auto& ref : _livingEnemies)
        if (Enemy* enemy = ref.get()) enemy->Died.remove(this, &SimpleEnemySpawner::OnEnemyDied);
}

}  // namespace bw

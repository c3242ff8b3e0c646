#pragma once
// Keeps one enemy from a template alive while spawning is on: the emergence effect plays, and a
// second later a copy appears under the spawner; each death brings the next copy a second later.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/render/particle_system.h"
#include "engine/reflect/template_ref.h"
#include "engine/sequence/sequence.h"

namespace bw {

class Enemy;

class SimpleEnemySpawner : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_emergenceEffect", &SimpleEnemySpawner::_emergenceEffect);
        f.field("_isEnemiesActiveAtStart", &SimpleEnemySpawner::_isEnemiesActiveAtStart);
        f.field("_enemyPrefabs", &SimpleEnemySpawner::_enemyPrefabs);
        f.operation("StartSpawn", &SimpleEnemySpawner::StartSpawn);
        f.operation("StopSpawn", &SimpleEnemySpawner::StopSpawn);
    }

    static constexpr float kSpawnDelay = 1.f;  // seconds from the effect to the enemy

    // Switches spawning on and spawns one enemy kSpawnDelay from now (a pending spawn is dropped).
    virtual void StartSpawn();
    // Switches spawning off; a pending spawn never comes and later deaths bring no new enemy.
    void StopSpawn();

    bool IsSpawning() const { return _isSpawned; }

    void onEnable() override;
    void onDisable() override;

private:
    eng::Sequence WaitSpawnEnemies();
    void Spawn();
    void OnEnemyDied();
    void PlayEmergenceEffect();

    eng::Ref<eng::ParticleSystem> _emergenceEffect;
    bool _isEnemiesActiveAtStart = true;
    eng::TemplateRef _enemyPrefabs;  // an Enemy
    bool _isSpawned = false;
    eng::SequenceHandle _waitSpawnEnemies;
    std::vector<eng::Ref<Enemy>> _livingEnemies;  // spawned and not dead yet
};

}  // namespace bw

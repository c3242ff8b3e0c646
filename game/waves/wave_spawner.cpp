/*
 * Runs batch loops that create enemies under this object and append each one to _enemies, which is
 * not pruned here.
 */
#include "game/waves/wave_spawner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/random/random.h"
#include "game/core/game_facts.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(WaveSpawner);

void WaveSpawner::onStart() {
    // Must come before the sequence starts, or the loop would find the flag false and end.
    _isPlaying = true;
    startSequence(SpawnBatches());
}

void WaveSpawner::StartSpawnEnemies() { startSequence(SpawnBatches()); }

eng::Sequence WaveSpawner::SpawnBatches() {
    while (_isPlaying) {
        for (int i = 0; i < _count; ++i) CreateEnemy();
        co_await eng::wait::seconds(_delay);
    }
}

void WaveSpawner::CreateEnemy() {
    const eng::Object* source = _enemyTempalte.source();
    if (!source)
        throw eng::NullReferenceError("null reference: WaveSpawner on \"" + object().path() +
                                      "\": _enemyTempalte is not set");
    glm::vec3 point = world().random().insideUnitSphere();
    // Flattened before normalizing, so every point with a horizontal direction lies the full
    // radius away: (0.3, 0.5, 0.4) becomes (0.3, 0, 0.4), of length 0.5, and ends at (15, 0, 20).
    point.y = 0.f;
    point = eng::safeNormalize(point) * kRadius;
    eng::Object* clone = scene().instantiate(*source, point, glm::quat(1.f, 0.f, 0.f, 0.f), &object());
    _enemies.emplace_back(clone->getComponent<Enemy>());
}

}  // namespace bw

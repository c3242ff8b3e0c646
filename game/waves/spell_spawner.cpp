/*
 * Each running loop draws a batch size and a pause, spawns the batch at once and then waits. The
 * loops share _isPlaying, which onStart sets.
 */
#include "game/waves/spell_spawner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/random/random.h"

namespace bw {

BW_REGISTER_COMPONENT(SpellSpawner);

void SpellSpawner::onStart() {
    // Set before the sequence starts, since the loop tests it first; for the same reason
    // StartSpawnEnemies called before onStart starts a loop that ends at once.
    _isPlaying = true;
    startSequence(SpawnBatches());
}

void SpellSpawner::StartSpawnEnemies() { startSequence(SpawnBatches()); }

eng::Sequence SpellSpawner::SpawnBatches() {
    while (_isPlaying) {
        eng::Random& random = world().random();
        // The batch size is the draw truncated toward zero, so the upper bound comes only when
        // the draw hits it exactly.
        const int count = static_cast<int>(random.range(static_cast<float>(_countMin), _countMax));
        const float pause = random.range(_delayMin, _delayMax);
        for (int i = 0; i < count; ++i) SpawnOne();
        co_await eng::wait::seconds(pause);
    }
}

void SpellSpawner::SpawnOne() {
    eng::Random& random = world().random();
    if (_spellContainers.empty()) return;
    const int pick = random.range(0, static_cast<int>(_spellContainers.size()));
    const eng::Object* source = _spellContainers[static_cast<size_t>(pick)].source();
    // Normalized in three dimensions and then used without its y, so the distance from the centre
    // varies: a direction with y 0.6 lands 4 units away, one with y 0 the full 5.
    const glm::vec3 direction = eng::safeNormalize(random.insideUnitSphere());
    const glm::vec3 centre = transform().position();
    const glm::vec3 at{centre.x + kRadius * direction.x, kHeight, centre.z + kRadius * direction.z};
    if (source) scene().instantiate(*source, at, glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace bw

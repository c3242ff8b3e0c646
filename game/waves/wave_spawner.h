#pragma once
// Creates enemies from a template in batches for as long as it exists: each batch puts `_count`
// copies at random points of the circle of radius 25 round the world origin, then waits `_delay`.
// The copies are neither started nor given a target.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "engine/sequence/sequence.h"

namespace bw {

class Enemy;

class WaveSpawner : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_enemyTempalte", &WaveSpawner::_enemyTempalte);
        f.field("_count", &WaveSpawner::_count, eng::atLeast(0));
        f.field("_delay", &WaveSpawner::_delay, eng::atLeast(0));  // seconds
        f.operation("StartSpawnEnemies", &WaveSpawner::StartSpawnEnemies);
    }

    static constexpr float kRadius = 25.f;  // units round the world origin

    void onStart() override;
    // Starts one more batch loop beside the running ones.
    void StartSpawnEnemies();

    bool IsPlaying() const { return _isPlaying; }
    const std::vector<eng::Ref<Enemy>>& Enemies() const { return _enemies; }

private:
    eng::Sequence SpawnBatches();
    void CreateEnemy();

    eng::TemplateRef _enemyTempalte;
    int _count = 0;
    float _delay = 0.f;  // seconds of scaled time between batches
    bool _isPlaying = false;
    std::vector<eng::Ref<Enemy>> _enemies;
};

}  // namespace bw

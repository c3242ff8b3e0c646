#pragma once
// How much tougher the running level makes its enemies than their templates say: set by the
// level (LoopDifficulty) when it is created, read by each enemy when it first comes into play,
// and back to 1 when the scene unloads, so a sandbox or test scene is never affected.
#include "engine/core/module.h"

namespace eng {
class World;
}

namespace bw {

class LevelTuning : public eng::Module {
public:
    void onSceneUnloading(eng::Scene&) override { Reset(); }

    // Factors on an enemy's health (and maximum) and on the damage of its blows; at least 1.
    void SetEnemyFactors(float health, float damage);
    void Reset() { SetEnemyFactors(1.f, 1.f); }
    float EnemyHealthFactor() const { return _enemyHealth; }
    float EnemyDamageFactor() const { return _enemyDamage; }

private:
    float _enemyHealth = 1.f;
    float _enemyDamage = 1.f;
};

// The world's tuning. Every World has the module; a missing one is a programming error.
LevelTuning& LevelTuningOf(eng::World& world);

}  // namespace bw

/*
 * Holds the two enemy factors, which pass through one cleaning step whether a level sets them or
 * Reset restores them.
 */
#include "game/core/level_tuning.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/world.h"

namespace bw {

BW_REGISTER_MODULE(LevelTuning, 50);

void LevelTuning::SetEnemyFactors(float health, float damage) {
    // NaN and infinity become 1, and smaller numbers are raised to 1: 0.5 gives 1, 1.5 stays 1.5.
    auto sane = [](float f) { return std::isfinite(f) ? std::max(f, 1.f) : 1.f; };
    _enemyHealth = sane(health);
    _enemyDamage = sane(damage);
}

LevelTuning& LevelTuningOf(eng::World& world) {
    auto* tuning = world.module<LevelTuning>();
    if (!tuning) throw std::logic_error("the world has no LevelTuning module");
    return *tuning;
}

}  // namespace bw

#pragma once
// The game's own templates that scene tests over its content folder spawn.

namespace game_testing {

inline constexpr const char* kShippedHero = "templates/hero/hero.json";
inline constexpr const char* kShippedSwordEnemy = "templates/enemies/sword_enemy.json";
inline constexpr const char* kShippedBowEnemy = "templates/enemies/bow_enemy.json";
inline constexpr const char* kShippedBoss = "templates/enemies/boss.json";

}  // namespace game_testing

#pragma once
// What dealt a blow. It travels with the damage: every damage call names its cause
// (IDamageable::TryTakeDamage, Enemy::TryTakeExplodeDamage), and the victim publishes it with the
// health it lost and with its death (game/core/game_facts.h).

namespace bw {

// Sword, Area and Spell are the hero's blade, area strike and thrown spells (with their
// projectiles); Ability what his abilities fire; Arena the arena's own props; EnemySword and
// Arrow the enemies' weapons. Unknown is a blow that did not say (Enemy::Kill).
enum class DamageCause { Unknown, Sword, Area, Spell, Ability, Arena, EnemySword, Arrow };

inline constexpr int kDamageCauseCount = static_cast<int>(DamageCause::Arrow) + 1;

// The cause's name in lower case ("sword", "enemy_sword"), for reports and logs.
const char* DamageCauseName(DamageCause cause);

}  // namespace bw

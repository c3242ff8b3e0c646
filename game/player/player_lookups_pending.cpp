// Placeholders until the attack controller, the enemy detector and the spell holder exist: the
// hero has none of them yet. They are weak so the real lookups replace them when those classes
// land with the attack controller.
#include "game/player/player_lookups.h"

namespace bw {

__attribute__((weak)) eng::Ref<PlayerAttacker> findPlayerAttacker(eng::Object&) { return {}; }
__attribute__((weak)) EnemyDetector* findEnemyDetector(eng::Object&) { return nullptr; }
__attribute__((weak)) SpellHolder* findSpellHolder(eng::Object&) { return nullptr; }

}  // namespace bw

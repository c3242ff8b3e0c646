// Placeholders until the attack controller, the enemy detector and the spell holder exist: the
// hero has none of them yet. They are weak so the real lookups replace them when those classes
// land with the attack controller.
#include "game/player/player_lookups.h"

#include "game/player/enemy_detector.h"

namespace bw {

__attribute__((weak)) eng::Ref<PlayerAttacker> findPlayerAttacker(eng::Object&) { return {}; }
EnemyDetector* findEnemyDetector(eng::Object& object) { return object.getComponent<EnemyDetector>(); }
__attribute__((weak)) SpellHolder* findSpellHolder(eng::Object&) { return nullptr; }

}  // namespace bw

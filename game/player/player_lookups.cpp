/*
 * Each lookup asks the hero's object for a component by type, which needs the full classes
 * included here while callers manage with forward declarations.
 */
#include "game/player/player_lookups.h"

#include "game/player/enemy_detector.h"
#include "game/player/player_attacker.h"
#include "game/spells/spell_holder.h"

namespace bw {

eng::Ref<PlayerAttacker> findPlayerAttacker(eng::Object& hero) { return hero.getComponent<PlayerAttacker>(); }
EnemyDetector* findEnemyDetector(eng::Object& hero) { return hero.getComponent<EnemyDetector>(); }
SpellHolder* findSpellHolder(eng::Object& hero) { return hero.getComponent<SpellHolder>(); }

}  // namespace bw

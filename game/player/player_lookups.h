#pragma once
// How Player finds its companions on the hero's object. Player only needs their names, so it
// reaches them through these functions and never needs their full classes.
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace bw {

class PlayerAttacker;
class EnemyDetector;
class SpellHolder;

eng::Ref<PlayerAttacker> findPlayerAttacker(eng::Object& hero);
EnemyDetector* findEnemyDetector(eng::Object& hero);
SpellHolder* findSpellHolder(eng::Object& hero);

}  // namespace bw

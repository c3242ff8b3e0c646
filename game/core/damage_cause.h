#pragma once
// What deals the damage being dealt right now, for listeners that only hear a hit or a death
// through the victim's own events (the run report counts kills by it). The hero's blade, his
// area strike and his spells set it around their damage calls:
//
//     const DamageCauseScope cause(world(), DamageCause::Sword);
//     enemy.TryTakeDamage(...);
//
// Scopes nest, the innermost wins, and the cause before it comes back when it ends. Outside
// every scope the cause is Unknown. Each World keeps its own.
#include "engine/core/module.h"

namespace eng {
class World;
}

namespace bw {

// Sword, Area and Spell are the hero's blade, area strike and thrown spells; Ability what his abilities
// fire; Arena the arena's own props; EnemySword and Arrow the enemies' weapons.
enum class DamageCause { Unknown, Sword, Area, Spell, Ability, Arena, EnemySword, Arrow };

class DamageCauses : public eng::Module {
public:
    DamageCause Current() const { return _current; }

private:
    friend class DamageCauseScope;
    DamageCause _current = DamageCause::Unknown;
};

// The world's current cause; Unknown in a world without the module.
DamageCause CurrentDamageCause(const eng::World& world);

class DamageCauseScope {
public:
    DamageCauseScope(eng::World& world, DamageCause cause);
    ~DamageCauseScope();
    DamageCauseScope(const DamageCauseScope&) = delete;
    DamageCauseScope& operator=(const DamageCauseScope&) = delete;

private:
    DamageCauses* _causes;
    DamageCause _previous = DamageCause::Unknown;
};

}  // namespace bw

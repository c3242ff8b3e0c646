/*
 * Maps each cause to a string literal, so the returned pointer stays valid for the whole run and
 * is never freed.
 */
#include "game/core/damage_cause.h"

namespace bw {

const char* DamageCauseName(DamageCause cause) {
    switch (cause) {
        case DamageCause::Unknown: return "unknown";
        case DamageCause::Sword: return "sword";
        case DamageCause::Area: return "area";
        case DamageCause::Spell: return "spell";
        case DamageCause::Ability: return "ability";
        case DamageCause::Arena: return "arena";
        case DamageCause::EnemySword: return "enemy_sword";
        case DamageCause::Arrow: return "arrow";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

}  // namespace bw

/*
 * Hands the critical chance and multiplier to the hero's attacker once, at the pick.
 */
#include "game/abilities/krit_attack_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player_attacker.h"

namespace bw {

BW_REGISTER_ASSET(KritAttackAbilityData);

void KritAttackAbilityData::ApplyTo(Player& player) {
    RequireAttacker(player, GetAbilityLabel()).ActivateCriticalDamage(KritChance(), DamageMultiplier());
}

// The score is the chance itself, so 25 percent gives 25, and the call also stores it in Points.
float KritAttackAbilityData::GetPoints() {
    Points = static_cast<float>(_kritChance);
    return Points;
}

}  // namespace bw

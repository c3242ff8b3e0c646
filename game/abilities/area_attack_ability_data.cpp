/*
 * Applies the pick by switching the area strike on in the hero's attacker, which is looked up
 * under this ability's label.
 */
#include "game/abilities/area_attack_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player_attacker.h"

namespace bw {

BW_REGISTER_ASSET(AreaAttackAbilityData);

void AreaAttackAbilityData::ApplyTo(Player& player) {
    RequireAttacker(player, GetAbilityLabel()).ActivateAreaAttack();
}

}  // namespace bw

/*
 * Switches on the attacker's splash mode from ApplyTo, the step this kind supplies to the on-pick
 * base.
 */
#include "game/abilities/splash_attack_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player_attacker.h"

namespace bw {

BW_REGISTER_ASSET(SplashAttackAbilityData);

void SplashAttackAbilityData::ApplyTo(Player& player) {
    RequireAttacker(player, GetAbilityLabel()).ActivateSplachAttack();
}

}  // namespace bw

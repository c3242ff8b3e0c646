/*
 * Registers the damage boost's asset and supplies its follow-up step, which reaches the trail
 * through the player's sword hitter.
 */
#include "game/abilities/zipsword_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player_sword_hitter.h"

namespace bw {

BW_REGISTER_ASSET(ZipswordAbilityData);

void SwitchToElectroTrail(Player& player, AbilityLabel ability) {
    RequireSwordHitter(player, ability).ActivateElectroTrail();
}

}  // namespace bw

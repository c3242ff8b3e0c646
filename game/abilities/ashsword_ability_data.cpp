/*
 * Registers the asset and defines the step its stat-boost base takes as a template argument,
 * turning on the sword's fire trail.
 */
#include "game/abilities/ashsword_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player_sword_hitter.h"

namespace bw {

BW_REGISTER_ASSET(AshswordAbilityData);

void SwitchToFireTrail(Player& player, AbilityLabel ability) {
    RequireSwordHitter(player, ability).ActivateFireTrail();
}

}  // namespace bw

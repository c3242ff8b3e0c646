/*
 * Reports the projectile's damage as the card's points; launching is left to the
 * AutoSpellAbilityData base.
 */
#include "game/abilities/spike_armor_ability_data.h"

namespace bw {

BW_REGISTER_ASSET(SpikeArmorAbilityData);

float SpikeArmorAbilityData::GetPoints() {
    Points = _projectileData ? static_cast<float>(_projectileData->ProjectileDamage()) : 0.f;
    return Points;
}

}  // namespace bw

/*
 * Registers the asset; the boost itself comes from the StatBoostAbilityData template.
 */
#include "game/abilities/damage_boost_ability_data.h"

namespace bw {

BW_REGISTER_ASSET(DamageBoostAbilityData);

}  // namespace bw

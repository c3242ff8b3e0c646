/*
 * Registers the asset; the boost itself comes from the StatBoostAbilityData template.
 */
#include "game/abilities/health_boost_ability_data.h"

namespace bw {

BW_REGISTER_ASSET(HealthBoostAbilityData);

}  // namespace bw

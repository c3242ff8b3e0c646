/*
 * Registers the speed boost as an asset; the shared stat-boost base carries its behaviour.
 */
#include "game/abilities/speed_boost_ability_data.h"

namespace bw {

BW_REGISTER_ASSET(SpeedBoostAbilityData);

}  // namespace bw

/*
 * Registers the asset; casting is inherited from AutoSpellAbilityData.
 */
#include "game/abilities/fire_ball_ability_data.h"

namespace bw {

BW_REGISTER_ASSET(FireBallAbilityData);

}  // namespace bw

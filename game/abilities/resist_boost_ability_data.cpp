/*
 * Registers the resist boost as an asset; the template base in its header does the work.
 */
#include "game/abilities/resist_boost_ability_data.h"

namespace bw {

BW_REGISTER_ASSET(ResistBoostAbilityData);

}  // namespace bw

/*
 * Registers the AbilityData asset and defines its virtual destructor out of line.
 */
#include "game/abilities/ability_data.h"

namespace bw {

BW_REGISTER_ASSET(AbilityData);

AbilityData::~AbilityData() = default;

}  // namespace bw

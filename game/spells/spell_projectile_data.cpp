/*
 * Registers the launcher configuration as an asset type with the engine.
 */
#include "game/spells/spell_projectile_data.h"

namespace bw {

BW_REGISTER_ASSET(SpellProjectileData);

}  // namespace bw

#include "game/spells/spell_data.h"

namespace bw {

BW_REGISTER_ASSET(SpellData);

}  // namespace bw

#include "game/spells/throw.h"

namespace bw {

BW_REGISTER_COMPONENT(Throw);

}  // namespace bw

#include "game/enemies/weapon.h"

namespace bw {

BW_REGISTER_COMPONENT(Weapon);

}  // namespace bw

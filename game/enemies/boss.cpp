#include "game/enemies/boss.h"

namespace bw {

BW_REGISTER_COMPONENT(Boss);

}  // namespace bw

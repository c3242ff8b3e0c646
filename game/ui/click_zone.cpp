#include "game/ui/click_zone.h"

namespace bw {

BW_REGISTER_COMPONENT(ClickZone);

}  // namespace bw

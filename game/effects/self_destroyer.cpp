/*
 * Books its object's destruction once, when it starts.
 */
#include "game/effects/self_destroyer.h"

namespace bw {

BW_REGISTER_COMPONENT(SelfDestroyer);

void SelfDestroyer::onStart() { object().destroy(_delay); }

}  // namespace bw

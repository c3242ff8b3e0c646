/*
 * Lets the health carried by the release event decide whether patrol follows.
 */
#include "game/enemies/patrol_after_captured_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(PatrolAfterCapturedTransition);

void PatrolAfterCapturedTransition::OnEvent(float health) {
    // Zero health leaves the flag unchanged rather than clearing it.
    if (health > 0.f) NeedTransite = true;
}

}  // namespace bw

/*
 * Settles each patrol arrival with one draw from the world's random generator.
 */
#include "game/enemies/rest_transition.h"

#include "engine/core/world.h"
#include "engine/random/random.h"

namespace bw {

BW_REGISTER_COMPONENT(RestTransition);

// Assigns both ways: a draw of 7 clears a flag set earlier.
void RestTransition::OnEvent() { NeedTransite = world().random().range(0.f, kMaxDraw) <= kRestAtMost; }

}  // namespace bw

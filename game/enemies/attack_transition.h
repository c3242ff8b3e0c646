#pragma once
// Fires when the enemy's striking reach says the hero is within reach (and its reload is over).
#include "game/core/event_transition.h"
#include "game/enemies/attack_starter.h"

namespace bw {

class AttackTransition : public EventTransition<&AttackStarter::TargetReached, "_attackStarter", From::Children> {};

}  // namespace bw

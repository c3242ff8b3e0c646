/*
 * Registers a transition that a test triggers by calling Fire.
 */
#include "tests/game_support/hand_transition.h"

#include "engine/reflect/fields.h"

namespace game_testing {

BW_REGISTER_COMPONENT(HandTransition);

HandTransition::~HandTransition() = default;

}  // namespace game_testing

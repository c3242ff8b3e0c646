/*
 * Registers the bat ring as a component; its movement is inherited from TransformableOfChildren.
 */
#include "game/abilities/transformable_of_bats.h"

namespace bw {

BW_REGISTER_COMPONENT(TransformableOfBats);

}  // namespace bw

/*
 * Registers the shield ring as a component; its movement is inherited from
 * TransformableOfChildren.
 */
#include "game/abilities/transformable_of_shields.h"

namespace bw {

BW_REGISTER_COMPONENT(TransformableOfShields);

}  // namespace bw

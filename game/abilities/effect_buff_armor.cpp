/*
 * Registers the shield ring's component and has the content check report an unset mover, which
 * PlayEffect requires.
 */
#include "game/abilities/effect_buff_armor.h"

#include "engine/reflect/type_info.h"

namespace bw {

BW_REGISTER_COMPONENT(EffectBuffArmor);

void EffectBuffArmor::CheckContent(eng::ContentCheck& check) const {
    if (!_mover) check.error("_transformableOfShields is not set");
}

}  // namespace bw

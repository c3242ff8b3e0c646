/*
 * Registers the bat ring's component and has the content check report an unset mover, which
 * PlayEffect requires.
 */
#include "game/abilities/effect_buff_vampirism.h"

#include "engine/reflect/type_info.h"

namespace bw {

BW_REGISTER_COMPONENT(EffectBuffVampirism);

void EffectBuffVampirism::CheckContent(eng::ContentCheck& check) const {
    if (!_mover) check.error("_transformableOfBats is not set");
}

}  // namespace bw

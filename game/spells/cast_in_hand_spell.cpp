/*
 * Detonates the orb on the spot when thrown, storing the target first; an orb already marked
 * _isExplode skips the detonation but is still destroyed.
 */
#include "game/spells/cast_in_hand_spell.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/effects/circle_mover_effect.h"  // complete types for the declared fields
#include "game/spells/active_spell.h"

namespace bw {

BW_REGISTER_COMPONENT(CastInHandSpell);

void CastInHandSpell::Throw(eng::Transform* targetTransform) {
    TargetTransform = targetTransform ? &targetTransform->object() : nullptr;
    if (!_isExplode) Detonate();
    object().destroy();
}

}  // namespace bw

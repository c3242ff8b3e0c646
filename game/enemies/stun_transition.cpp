#include "game/enemies/stun_transition.h"

#include "engine/core/error.h"
#include "engine/core/world.h"

namespace bw {

BW_REGISTER_COMPONENT(StunTransition);

void StunTransition::OnEvent(glm::vec3 position) {
    // Runs inside the hit that pushed the enemy: a template error is reported, not thrown into it.
    if (StunState* stun = _stunState.get()) {
        stun->SetAttackPoint(position);
    } else {
        world().reportError(object().path() + " StunTransition.OnPushed",
                            eng::NullReferenceError("null reference: StunTransition on \"" + object().path() +
                                                    "\": _stunState is not set"));
    }
    NeedTransite = true;
}

}  // namespace bw

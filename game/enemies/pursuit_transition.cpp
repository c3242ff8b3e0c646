#include "game/enemies/pursuit_transition.h"

#include "game/core/required.h"
#include "game/enemies/enemy_visibility_range.h"

namespace bw {

BW_REGISTER_COMPONENT(PursuitTransition);

void PursuitTransition::onEnable() {
    Transition::onEnable();
    Required(*this, _visibilityRange, "_visibilityRange")
        .TargetDetected.add(this, &PursuitTransition::OnTargetDetected);
}

void PursuitTransition::onDisable() {
    // The sight volume may be gone already; its subscriptions went with it.
    if (EnemyVisibilityRange* range = _visibilityRange.get())
        range->TargetDetected.remove(this, &PursuitTransition::OnTargetDetected);
}

void PursuitTransition::OnTargetDetected() { NeedTransite = true; }

}  // namespace bw

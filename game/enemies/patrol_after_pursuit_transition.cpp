#include "game/enemies/patrol_after_pursuit_transition.h"

#include "game/core/required.h"
#include "game/enemies/enemy_visibility_range.h"

namespace bw {

BW_REGISTER_COMPONENT(PatrolAfterPursuitTransition);

// While the enemy is being made active its children are not active yet: search them anyway.
void PatrolAfterPursuitTransition::onCreate() { _visibilityRange = getComponentInChildren<EnemyVisibilityRange>(true); }

void PatrolAfterPursuitTransition::onEnable() {
    Transition::onEnable();
    Required(*this, _visibilityRange, "_visibilityRange")
        .TargetLosted.add(this, &PatrolAfterPursuitTransition::OnTargetLosted);
}

void PatrolAfterPursuitTransition::onDisable() {
    // The sight volume may be gone already; its subscriptions went with it.
    if (EnemyVisibilityRange* range = _visibilityRange.get())
        range->TargetLosted.remove(this, &PatrolAfterPursuitTransition::OnTargetLosted);
}

void PatrolAfterPursuitTransition::OnTargetLosted() { NeedTransite = true; }

}  // namespace bw

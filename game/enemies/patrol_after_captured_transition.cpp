/*
 * While enabled, listens to the enemy's Freed and decides from the health it carries whether to
 * fire.
 */
#include "game/enemies/patrol_after_captured_transition.h"

#include "game/core/required.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(PatrolAfterCapturedTransition);

void PatrolAfterCapturedTransition::onCreate() { _enemy = getComponent<Enemy>(); }

void PatrolAfterCapturedTransition::onEnable() {
    Transition::onEnable();
    Required(*this, _enemy, "_enemy").Freed.add(this, &PatrolAfterCapturedTransition::OnFreed);
}

void PatrolAfterCapturedTransition::onDisable() {
    if (Enemy* enemy = _enemy.get()) enemy->Freed.remove(this, &PatrolAfterCapturedTransition::OnFreed);
}

void PatrolAfterCapturedTransition::OnFreed(float health) {
    // Zero health leaves the flag as it was, so an enemy freed at 0 is not sent on.
    if (health > 0.f) NeedTransite = true;
}

}  // namespace bw

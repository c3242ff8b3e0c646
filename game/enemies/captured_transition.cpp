/*
 * Turns the enemy's Captured event into the NeedTransite flag, listening only between enable and
 * disable, so a capture raised while the transition is disabled is not remembered.
 */
#include "game/enemies/captured_transition.h"

#include "game/core/required.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(CapturedTransition);

void CapturedTransition::onCreate() { _enemy = getComponent<Enemy>(); }

void CapturedTransition::onEnable() {
    Transition::onEnable();
    Required(*this, _enemy, "_enemy").Captured.add(this, &CapturedTransition::OnCaptured);
}

void CapturedTransition::onDisable() {
    if (Enemy* enemy = _enemy.get()) enemy->Captured.remove(this, &CapturedTransition::OnCaptured);
}

void CapturedTransition::OnCaptured() { NeedTransite = true; }

}  // namespace bw

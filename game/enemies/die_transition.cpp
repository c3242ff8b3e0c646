/*
 * Turns the enemy's Died event into the NeedTransite flag while enabled; onDisable tolerates an
 * enemy that is gone, whereas onEnable requires one.
 */
#include "game/enemies/die_transition.h"

#include "game/core/required.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(DieTransition);

void DieTransition::onCreate() { _enemy = getComponent<Enemy>(); }

void DieTransition::onEnable() {
    Transition::onEnable();
    Required(*this, _enemy, "_enemy").Died.add(this, &DieTransition::OnDied);
}

void DieTransition::onDisable() {
    if (Enemy* enemy = _enemy.get()) enemy->Died.remove(this, &DieTransition::OnDied);
}

void DieTransition::OnDied() { NeedTransite = true; }

}  // namespace bw

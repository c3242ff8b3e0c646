/*
 * Runs the shared frame of an attack: entry looks for a hero and hands it to the derived class's
 * AttackTarget, which must lead to StartReloadAttack for the attack to end. Without a hero the
 * reload starts directly. When the wait is over, AttackEnded is raised.
 */
#include "game/enemies/attack_state.h"

#include "game/core/required.h"
#include "game/enemies/attack_starter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(AttackState);

// The destructor is pure virtual, yet derived destructors call it, so it needs this body.
AttackState::~AttackState() = default;

void AttackState::onCreate() {
    // Inactive children too: an enemy switched on after it was built creates its own components
    // before its children count as active.
    _attackStarter = getComponentInChildren<AttackStarter>(true);
    _enemy = getComponent<bw::Enemy>();
    _visibilityRange = getComponentInChildren<EnemyVisibilityRange>(true);
}

void AttackState::onEnable() {
    if (Player* target = FindTarget()) {
        AttackTarget(*target);
    } else {
        StartReloadAttack();
    }
}

Player* AttackState::FindTarget() const {
    // The hero in reach wins over one merely seen, and each source is used only when those before
    // it have none.
    if (AttackStarter* starter = _attackStarter.get())
        if (Player* reached = starter->Target()) return reached;
    if (EnemyVisibilityRange* range = _visibilityRange.get())
        if (Player* seen = range->Target()) return seen;
    if (bw::Enemy* enemy = _enemy.get()) return enemy->Target();
    return nullptr;
}

void AttackState::StartReloadAttack() {
    // Stops the older wait so that two waits can't both raise AttackEnded.
    if (_waitReloadAttack) _waitReloadAttack.stop();
    _waitReloadAttack = startSequence(ReloadAttack());
}

eng::Sequence AttackState::ReloadAttack() {
    co_await eng::wait::seconds(_delayAfterAttack);
    AttackEnded.raise();
}

bw::Enemy& AttackState::Enemy() const { return Required(*this, _enemy, "Enemy"); }

}  // namespace bw

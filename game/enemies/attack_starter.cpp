/*
 * Turns continuous trigger contact with the hero into spaced TargetReached events. A ready flag
 * gates them: each event starts a timed reload that closes the gate and reopens it.
 */
#include "game/enemies/attack_starter.h"

#include "engine/physics/collider.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(AttackStarter);

void AttackStarter::onCreate() { _defaultTimeReloadAttack = _timeReloadAttack; }

void AttackStarter::onTriggerStay(eng::Collider& other) {
    if (!_readyAttackEnemy) return;
    Player* player = HeroOfCollider(other);
    if (!player) return;
    // Stored before the event, so listeners can already read Target().
    _target = player;
    TargetReached.raise();
    startSequence(ReloadAttack());
}

eng::Sequence AttackStarter::ReloadAttack() {
    // At once, so the hero's other colliders in this same step start no second attack.
    _readyAttackEnemy = false;
    // The time is read as the reload begins; a change during the wait counts from the next reload.
    co_await eng::wait::seconds(_timeReloadAttack);
    _readyAttackEnemy = true;
}

void AttackStarter::SetTimeReloadAttack(float time) { _timeReloadAttack = time; }

void AttackStarter::SetDefaultTimeReloadAttack() { _timeReloadAttack = _defaultTimeReloadAttack; }

Player* AttackStarter::Target() const { return _target.get(); }

}  // namespace bw

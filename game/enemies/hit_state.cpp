/*
 * Each attack subscribes to the sword's HitEnded and swings; OnHitEnded then unsubscribes and
 * starts the reload.
 */
#include "game/enemies/hit_state.h"

#include "game/core/required.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(HitState);

void HitState::AttackTarget(Player&) {
    EnemySwordHitter& sword = Required(*this, _swordHitter, "_swordHitter");
    // Subscribed before BaseAttack, so an end reported during that call is heard too.
    sword.HitEnded.add(this, &HitState::OnHitEnded);
    sword.SetDamage(Enemy().Damage());
    sword.BaseAttack();
}

void HitState::OnHitEnded() {
    if (EnemySwordHitter* sword = _swordHitter.get()) sword->HitEnded.remove(this, &HitState::OnHitEnded);
    StartReloadAttack();
}

}  // namespace bw

/*
 * Carries a strike from start to end. A Start call sets off the animation and stores the damage,
 * ActivateSword passes that damage to the sword, and EndHit disarms it, stops the trail and raises
 * HitEnded. There is one stored damage, so a new Start call before ActivateSword replaces it.
 * Sword contacts are passed on as TargetHited while the component is enabled.
 */
#include "game/player/player_sword_hitter.h"

#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/player/animator_const.h"

namespace bw {

BW_REGISTER_COMPONENT(PlayerSwordHitter);

namespace {
// Animator "AttackNumber" ranges, upper bound exclusive.
constexpr std::int32_t kFirstBaseAttack = 1, kBaseAttackEnd = 6;
constexpr std::int32_t kFirstAutoAttack = 6, kAutoAttackEnd = 9;
}  // namespace

void PlayerSwordHitter::onEnable() { _sword->EnemyHited.add(this, &PlayerSwordHitter::OnEnemyHited); }

void PlayerSwordHitter::onDisable() {
    if (bw::PlayerSword* sword = _sword.get()) sword->EnemyHited.remove(this, &PlayerSwordHitter::OnEnemyHited);
}

void PlayerSwordHitter::OnEnemyHited() { TargetHited.raise(); }

void PlayerSwordHitter::StartBaseAttack(float damage, bool isCriticalDamage) {
    const std::int32_t n = GetRandomAttackNumder(kFirstBaseAttack, kBaseAttackEnd, _lastForceAttackNumber);
    _lastForceAttackNumber = n;
    Attack(n, damage);
    _sword->CriticalDamageIsActive(isCriticalDamage);
}

void PlayerSwordHitter::StartAutoAttack(float damage, bool isCriticalDamage) {
    const std::int32_t n = GetRandomAttackNumder(kFirstAutoAttack, kAutoAttackEnd, _lastAutoAttackNumber);
    _lastAutoAttackNumber = n;
    Attack(n, damage);
    _sword->CriticalDamageIsActive(isCriticalDamage);
}

void PlayerSwordHitter::StartMoveToRageAttack(float damage, bool isCriticalDamage) {
    _damage = damage;
    // The trail is left alone at take-off; StartRageAttack plays it on landing.
    _animator->setTrigger(AnimatorConst::RageAttack);
    _sword->CriticalDamageIsActive(isCriticalDamage);
}

void PlayerSwordHitter::StartRageAttack() {
    // The flag here stays on, so it arms the sword again at each landing, while the sword drops
    // its own flag after one area strike.
    if (_isAreaAttack) _sword->ActivateAreaAttack();
    _trail->play();
}

void PlayerSwordHitter::StopAutoAttack() {
    _animator->stop();
    // Called directly instead of waiting for the animation to mark the end. An area strike already
    // armed still goes off through StopAttack.
    EndHit();
}

void PlayerSwordHitter::ActivateSword() { _sword->StartAttack(_damage); }

void PlayerSwordHitter::EndHit() {
    // Comes first so that an area strike deals its damage before HitEnded is raised.
    _sword->StopAttack();
    _trail->stop();
    HitEnded.raise();
}

void PlayerSwordHitter::ActivateFireTrail() {
    // The old trail is stopped before the swap, because afterwards EndHit reaches only the new
    // one.
    _trail->stop();
    _trail = _fireTrail;
}

void PlayerSwordHitter::ActivateElectroTrail() {
    _trail->stop();
    _trail = _electroTrail;
}

void PlayerSwordHitter::ActivateAreaAttack() { _isAreaAttack = true; }

void PlayerSwordHitter::Attack(std::int32_t attackNumber, float damage) {
    _damage = damage;
    // Set before the trigger, so the number is in place when the trigger is handled.
    _animator->setInt(AnimatorConst::AttackNumber, attackNumber);
    _animator->setTrigger(AnimatorConst::Attack);
    _trail->play();
}

std::int32_t PlayerSwordHitter::GetRandomAttackNumder(std::int32_t minAttackNumber, std::int32_t maxAttackNumber,
                                                      std::int32_t lastAttackNumber) {
    const std::int32_t n = world().random().range(minAttackNumber, maxAttackNumber);
    if (n != lastAttackNumber) return n;
    // A repeat moves to a neighbour inside the range: in 1 to 5, a second 3 becomes 2 and a second
    // 1 becomes 2. This needs a range of at least two numbers. The initial last number, 0, lies
    // outside both ranges, so a first draw stands.
    return lastAttackNumber == minAttackNumber ? lastAttackNumber + 1 : lastAttackNumber - 1;
}

}  // namespace bw

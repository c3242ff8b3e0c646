/*
 * Decides which attack the hero makes, when it starts and what follows it, while the mover, the
 * sword hitter and the spell thrower carry it out. An attack begins from TryAttack, from the
 * detector's HitDistanceDetected or as the follow-up to a finished strike. From then on
 * _attackState holds back new attacks until StopAttack returns it to None; TryAttack alone may cut
 * an automatic strike short. Sword strikes end through OnHitEnded, which may start a follow-up,
 * whereas throws go straight to StopAttack. Damage is rolled when a sword strike starts and handed
 * to the hitter with it.
 */
#include "game/player/player_attacker.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/class_wide_events.h"
#include "game/core/required.h"
#include "game/enemies/enemy.h"
#include "game/player/enemy_detector.h"
#include "game/player/math_func.h"
#include "game/player/player.h"
#include "game/player/player_mover.h"
#include "game/player/player_sword_hitter.h"
#include "game/spells/spell_caster.h"  // spell_thrower.h reads SpellCaster inline
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "game/spells/throw.h"

namespace bw {

BW_REGISTER_COMPONENT(PlayerAttacker);

eng::Event<float>& PlayerAttacker::Hitted(eng::World& world) { return ClassWideEventsOf(world).PlayerAttackerHitted; }

namespace {

constexpr float kAutoAttackDistance = 4.f;   // units, as reported by the detector
constexpr float kAutoAttackAngle = 90.f;     // degrees off the running direction
constexpr float kMovingAttackAngle = 90.f;   // degrees, first automatic scheme while running
constexpr float kNextAttackAngle = 30.f;     // degrees, the follow-up strike ahead
constexpr int kSeriesAttempts = 4;           // the strike that opened a series counts as the first
constexpr float kRageDamageFactor = 4.f;
constexpr float kBaseDamageFactor = 2.f;

bool IsZero(glm::vec3 v) { return v == glm::vec3(0.f); }

}  // namespace

// Sets up the detector with the same distances that later choose between base, rage and throw, so
// both sides share one set of limits. The automatic strike is the scheme in force until another
// Set call.
void PlayerAttacker::onCreate() {
    _player = getComponent<Player>();
    Required(*this, _enemyDetecter, "_enemyDetecter").Init(_minThrowDistance, _minRageAttackDistance, _spellThrower);
    SetAutoAttack2State();
}

// The player, mover, hitter and detector are needed here, while the relay and thrower may be
// absent. Both ways a throw can end are bound directly to StopAttack, so a throw raises no
// AttackEneded and leads to no follow-up.
void PlayerAttacker::onEnable() {
    Required(*this, _player, "_player").DamageChanged.add(this, &PlayerAttacker::OnDamageChanged);
    PlayerMover& mover = Required(*this, _playerMover, "_playerMover");
    mover.SetAttackDistance(_swordAttackRadius);
    mover.AttackDistanceReached.add(this, &PlayerAttacker::OnAttackDistanceReached);
    PlayerSwordHitter& hitter = Required(*this, _swordHiter, "_swordHiter");
    hitter.HitEnded.add(this, &PlayerAttacker::OnHitEnded);
    hitter.TargetHited.add(this, &PlayerAttacker::OnTargetHited);
    // Without a thrower or a relay the hero simply never throws (see ChooseAttackFromDistance).
    if (Throw* relay = _throwCallbacker.get()) relay->ThrowEnded.add(this, &PlayerAttacker::StopAttack);
    if (SpellThrower* thrower = _spellThrower.get()) thrower->ThrowCanceled.add(this, &PlayerAttacker::StopAttack);
    Required(*this, _enemyDetecter, "_enemyDetecter").HitDistanceDetected.add(this, &PlayerAttacker::OnHitDistanceDetected);
}

// Mirrors onEnable, but tests each reference instead of requiring it, because a collaborator may
// already be destroyed when the hero is torn down. A subscription added above needs its removal
// here.
void PlayerAttacker::onDisable() {
    if (Player* player = _player.get()) player->DamageChanged.remove(this, &PlayerAttacker::OnDamageChanged);
    if (PlayerMover* mover = _playerMover.get())
        mover->AttackDistanceReached.remove(this, &PlayerAttacker::OnAttackDistanceReached);
    if (PlayerSwordHitter* hitter = _swordHiter.get()) {
        hitter->HitEnded.remove(this, &PlayerAttacker::OnHitEnded);
        hitter->TargetHited.remove(this, &PlayerAttacker::OnTargetHited);
    }
    if (Throw* relay = _throwCallbacker.get()) relay->ThrowEnded.remove(this, &PlayerAttacker::StopAttack);
    if (SpellThrower* thrower = _spellThrower.get()) thrower->ThrowCanceled.remove(this, &PlayerAttacker::StopAttack);
    if (EnemyDetector* detector = _enemyDetecter.get())
        detector->HitDistanceDetected.remove(this, &PlayerAttacker::OnHitDistanceDetected);
}

// Operations ---------------------------------------------------------------------------------

void PlayerAttacker::TryAttack() {
    if (!_isForcedAttackActived) return;
    Enemy* current = nullptr;
    if (!Required(*this, _enemyDetecter, "_enemyDetecter").TryGetEnemy(current) || !current) return;
    // Held as a Ref because ending the automatic strike below runs listeners, and the enemy may be
    // destroyed before the pointer is used again.
    const eng::Ref<Enemy> enemy = current;

    if (_attackState == AttackState::AutoAttack) {
        // Set before the strike is stopped: StopAttack leaves the flag alone for an automatic
        // strike, so the detector cannot start another one between this end and the attack chosen
        // below.
        _isIgnoreAutoAttack = true;
        // Ends the strike at once: its HitEnded runs the whole end-of-strike handling in here.
        Required(*this, _swordHiter, "_swordHiter").StopAutoAttack();
        // A follow-up the end of that strike already started keeps the hero; the tap adds nothing.
        if (_attackState != AttackState::None) return;
    } else if (_attackState != AttackState::None) {
        return;  // base, rage and throw are never interrupted
    } else {
        _isIgnoreAutoAttack = true;
    }

    // When the enemy is gone no attack starts, so no StopAttack would follow to clear the flag; it
    // is cleared here, or automatic strikes would stay suppressed.
    if (Enemy* target = enemy.get()) ChooseAttackFromDistance(*target);
    else _isIgnoreAutoAttack = false;
}

// Even with all three flags off, a finished sword strike can be followed by another while the hero
// runs, because TryStartNextAttack looks ahead of him before it reads the series flag.
void PlayerAttacker::SetStandartState() {
    _attackSeriesActive = false;
    _attackWhileMovingActive = false;
    _autoAttackActive = false;
}

void PlayerAttacker::SetAutoAttack1State() {
    _attackSeriesActive = true;
    _attackWhileMovingActive = true;
    _autoAttackActive = false;
}

// With _autoAttackActive set, OnHitEnded skips TryStartNextAttack altogether, so each new strike
// comes from the detector or from TryAttack.
void PlayerAttacker::SetAutoAttack2State() {
    _attackSeriesActive = false;
    _attackWhileMovingActive = false;
    _autoAttackActive = true;
}

void PlayerAttacker::SetAttackSeriesActive(bool isActive) { _attackSeriesActive = isActive; }
void PlayerAttacker::SetAttackWhileMovingActive(bool isActive) { _attackWhileMovingActive = isActive; }
void PlayerAttacker::ActivateForcedAttack() { _isForcedAttackActived = true; }
void PlayerAttacker::DeactivateForcedAttack() { _isForcedAttackActived = false; }

// A later call replaces the chance and multiplier; they do not add up.
void PlayerAttacker::ActivateCriticalDamage(int criticalChance, int damageMultiplier) {
    _criticalDamageChance = criticalChance;
    _isCriticalDamage = true;
    _criticalDamageMultiplier = damageMultiplier;
}

void PlayerAttacker::ActivateAreaAttack() { Required(*this, _swordHiter, "_swordHiter").ActivateAreaAttack(); }

void PlayerAttacker::ActivateSplachAttack() {
    Required(*this, _swordHiter, "_swordHiter").PlayerSword()->ActivateSplachAttack();
}

void PlayerAttacker::ActivateSpinAttack() { _isSpinAttackActivated = true; }

PlayerSwordHitter* PlayerAttacker::SwordHitter() const { return _swordHiter.get(); }

// Choosing and starting attacks -----------------------------------------------------------------

float PlayerAttacker::GetDamage(bool& isCritical) {
    isCritical = false;
    // The critical multiplier and the attack's factor multiply together. With _damage 10 and a
    // critical multiplier of 3, a rage attack deals 10 * 3 * 4 = 120, a base attack 60 and an
    // automatic strike 30.
    float damage = _damage;
    if (_isCriticalDamage && MathFunc::TryTakeChance(world().random(), _criticalDamageChance)) {
        isCritical = true;
        damage *= static_cast<float>(_criticalDamageMultiplier);
    }
    // Reads the current state, so a caller that wants the base or rage factor has to set
    // _attackState first.
    switch (_attackState) {
        case AttackState::RageAttack: return damage * kRageDamageFactor;
        case AttackState::BaseAttack: return damage * kBaseDamageFactor;
        default: return damage;
    }
}

// Picks the attack by horizontal distance. Taking 3 for _minRageAttackDistance and 8 for
// _minThrowDistance as an example, 2 gives a base attack, 3 and 8 both give rage, and anything
// beyond 8 needs a spell. A sword attack chosen here opens a new series, hence the counter reset.
void PlayerAttacker::ChooseAttackFromDistance(Enemy& enemy) {
    const float distance = MathFunc::GetProjectonDistance(transform().position(), enemy.transform().position());
    if (distance <= _minThrowDistance) {
        _attacksCount = 0;
        ChooseSwordAttack(enemy, distance);
        return;
    }
    // A throw needs someone to end it: without the relay's ThrowEnded the hero would stay in
    // the throw for good, so a missing relay counts like a missing thrower, as no spell.
    SpellThrower* thrower = _spellThrower.get();
    const SpellHolder* holder = thrower ? thrower->Holder() : nullptr;
    if (holder && holder->ContainsSpell() && _throwCallbacker) {
        // The state is set before TryThrow, so that an end or cancel raised inside that call finds
        // the throw in progress and its reset to None is not overwritten afterwards.
        _attackState = AttackState::SpellThrow;
        AttackBegan.raise(_attackState);
        Required(*this, _enemyDetecter, "_enemyDetecter").HideIndikators();
        Required(*this, _playerMover, "_playerMover").RotateToTarget(enemy.transform());
        thrower->TryThrow(&enemy.object());
        return;
    }
    // Too far for the sword and no spell to throw: nothing starts, so the suppression set by
    // TryAttack is lifted here.
    _isIgnoreAutoAttack = false;
}

void PlayerAttacker::ChooseSwordAttack(Enemy& enemy, float currentDistance) {
    // StopAttack shows the indicators again when the attack ends.
    Required(*this, _enemyDetecter, "_enemyDetecter").HideIndikators();
    if (currentDistance < _minRageAttackDistance) StartSwordAttack(enemy);
    else StartRageAttack(enemy);
}

// AttackBegan is raised before the mover and hitter act, AttackStarted once both are under way.
// Automatic strikes and throws raise only AttackBegan.
void PlayerAttacker::StartSwordAttack(Enemy& enemy) {
    _attackState = AttackState::BaseAttack;
    AttackBegan.raise(_attackState);
    Required(*this, _playerMover, "_playerMover").MoveToEnemy(enemy);
    bool isCritical = false;
    const float damage = GetDamage(isCritical);
    Required(*this, _swordHiter, "_swordHiter").StartBaseAttack(damage, isCritical);
    AttackStarted.raise();
}

// Runs in two stages: the hitter receives the damage now, the hero jumps, and
// OnAttackDistanceReached starts the blow itself. The hitter is prepared before the jump so that
// it is ready even if the distance is reached at once.
void PlayerAttacker::StartRageAttack(Enemy& enemy) {
    _attackState = AttackState::RageAttack;
    AttackBegan.raise(_attackState);
    bool isCritical = false;
    const float damage = GetDamage(isCritical);
    Required(*this, _swordHiter, "_swordHiter").StartMoveToRageAttack(damage, isCritical);
    Required(*this, _playerMover, "_playerMover").JumpToEnemy(enemy);
    AttackStarted.raise();
}

// The hero is not sent towards the enemy as in a base attack; he keeps his own movement at reduced
// speed until StopAttack restores it.
void PlayerAttacker::StartAutoAttack() {
    bool isCritical = false;
    const float damage = GetDamage(isCritical);  // still None here: the plain damage
    _attackState = AttackState::AutoAttack;
    AttackBegan.raise(_attackState);
    Required(*this, _playerMover, "_playerMover").SetReducedSpeed();
    Required(*this, _swordHiter, "_swordHiter").StartAutoAttack(damage, isCritical);
}

// Returns false when the hero stands still or the enemy found is beyond sword range, which lets
// TryStartNextAttack go on to its series check.
bool PlayerAttacker::TryAttackEnemyInAngleZone(float angle) {
    if (IsZero(Required(*this, _playerMover, "_playerMover").Direction())) return false;
    Enemy* enemy = nullptr;
    // Nobody ahead also counts as handled: the caller does not fall back to a series.
    if (!TryGetEnemyInAngleZone(angle, enemy)) return true;
    // Measured in full 3-D, while the search ranks enemies by horizontal distance: one 3 units
    // away and 4 units higher counts as 5 here.
    const float distance = glm::distance(transform().position(), enemy->transform().position());
    if (distance > _minThrowDistance) return false;
    ChooseSwordAttack(*enemy, distance);
    return true;
}

// Finds the horizontally nearest enemy whose angle off the running direction is strictly below the
// limit; on a tie the first one found stays. On failure enemy is nullptr.
bool PlayerAttacker::TryGetEnemyInAngleZone(float angle, Enemy*& enemy) {
    enemy = nullptr;
    const glm::vec3 here = transform().position();
    const glm::vec3 direction = Required(*this, _playerMover, "_playerMover").Direction();
    float closest = std::numeric_limits<float>::infinity();
    for (eng::Transform* found : Required(*this, _enemyDetecter, "_enemyDetecter").EnemyesTransform()) {
        const glm::vec3 there = found->position();
        if (!(MathFunc::GetAngleToTarget(here, there, direction) < angle)) continue;
        // Something else on the enemy layer (a ragdoll limb) is no target.
        Enemy* candidate = found->object().getComponent<Enemy>();
        if (!candidate) continue;
        const float distance = MathFunc::GetProjectonDistance(here, there);
        if (distance < closest) {
            closest = distance;
            enemy = candidate;
        }
    }
    return enemy != nullptr;
}

// For a hero standing still with the series active, the opening strike leaves the counter at 0.
// Its end and the next two raise it to 1, 2 and 3, each allowing a strike; the fourth end reaches
// 4, resets it and stops, so a series has at most four strikes.
void PlayerAttacker::TryStartNextAttack() {
    if (TryAttackEnemyInAngleZone(kNextAttackAngle)) return;
    if (!_attackSeriesActive) return;
    if (!IsZero(Required(*this, _playerMover, "_playerMover").Direction())) {
        // Reached while running with an enemy ahead but out of sword range. Running with nobody
        // ahead returns at the first line and leaves the counter as it was.
        _attacksCount = 0;
        return;
    }
    // Every attempt counts, also one that finds nobody.
    if (++_attacksCount >= kSeriesAttempts) {
        _attacksCount = 0;
        return;
    }
    Enemy* enemy = nullptr;
    if (!Required(*this, _enemyDetecter, "_enemyDetecter").TryGetEnemy(enemy) || !enemy) return;
    const float distance = glm::distance(transform().position(), enemy->transform().position());
    if (distance > _minThrowDistance) return;
    ChooseSwordAttack(*enemy, distance);
}

// Common end of strikes and throws: undoes what the start changed in the indicators, speed and
// movement. The state is cleared last because the switch still needs to know which attack ended.
void PlayerAttacker::StopAttack() {
    Required(*this, _enemyDetecter, "_enemyDetecter").ShowIndickators();
    PlayerMover& mover = Required(*this, _playerMover, "_playerMover");
    mover.SetDefaultSpeed();
    mover.SetBaseMove();
    switch (_attackState) {
        case AttackState::BaseAttack:
        case AttackState::RageAttack:
            ++_baseAttackCount;
            _isIgnoreAutoAttack = false;
            break;
        case AttackState::None:
        case AttackState::SpellThrow: _isIgnoreAutoAttack = false; break;
        case AttackState::AutoAttack: break;  // a tap that cut it short keeps its suppression
    }
    _attackState = AttackState::None;
}

// Reactions --------------------------------------------------------------------------------------

void PlayerAttacker::OnDamageChanged(float damage) { _damage = damage; }

// The mover's signal matters only to a jump in progress; in other states it is ignored.
void PlayerAttacker::OnAttackDistanceReached() {
    if (_attackState == AttackState::RageAttack) Required(*this, _swordHiter, "_swordHiter").StartRageAttack();
}

// The order matters: StopAttack frees the state so a follow-up can start, and AttackEneded goes
// out before that follow-up raises its own AttackBegan.
void PlayerAttacker::OnHitEnded() {
    StopAttack();
    AttackEneded.raise();
    if (!_autoAttackActive) TryStartNextAttack();
}

void PlayerAttacker::OnTargetHited() {
    // Carries the plain _damage, without the critical multiplier or the attack's factor.
    Hitted(world()).raise(_damage);
    Attacked.raise(_attackState);
}

// The moving scheme takes precedence: while it is on, the automatic strike below is not
// considered, whether or not an enemy was found ahead.
void PlayerAttacker::OnHitDistanceDetected(Enemy* enemy, float distance) {
    if (_attackState != AttackState::None) return;
    if (_attackWhileMovingActive) {
        TryAttackEnemyInAngleZone(kMovingAttackAngle);
        return;
    }
    if (!_autoAttackActive || distance >= kAutoAttackDistance || _isIgnoreAutoAttack || !enemy) return;
    const glm::vec3 direction = Required(*this, _playerMover, "_playerMover").Direction();
    // A hero standing still has a zero direction, which reads as 90 degrees and fails the strict
    // comparison, so the automatic strike starts only while he is running.
    if (MathFunc::GetAngleToTarget(transform().position(), enemy->transform().position(), direction) < kAutoAttackAngle)
        StartAutoAttack();
}

}  // namespace bw

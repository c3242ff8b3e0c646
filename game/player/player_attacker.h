#pragma once
// Decides when the hero attacks and with what: a run at the enemy ending in a strike (base), a
// jump at a farther enemy ending in a heavy strike (rage), a strike in passing while running
// (automatic), or a spell thrown at an enemy beyond sword reach. A tap asks for an attack; the
// enemy search reports enemies within reach; the HUD's toggles pick one of three schemes of
// automatic behaviour.
//
// An attack ends only when the strike animation ends (the sword hitter's HitEnded) or the throw
// ends or is cancelled; nothing times out.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "game/camera/attack_events.h"

namespace eng {
class Transform;
}

namespace bw {

class Enemy;
class EnemyDetector;
class Player;
class PlayerMover;
class PlayerSwordHitter;
class SpellThrower;
class Throw;

class PlayerAttacker : public eng::Component, public IAttackEvents {
public:
    using AttackState = PlayerAttackState;

    template <class F>
    static void declareFields(F& f) {
        f.field("_swordAttackRadius", &PlayerAttacker::_swordAttackRadius, eng::atLeast(0));  // units
        f.field("_minThrowDistance", &PlayerAttacker::_minThrowDistance, eng::atLeast(0));  // units
        f.field("_minRageAttackDistance", &PlayerAttacker::_minRageAttackDistance, eng::atLeast(0));  // units
        f.field("_enemyDetecter", &PlayerAttacker::_enemyDetecter);
        f.field("_spellThrower", &PlayerAttacker::_spellThrower);
        f.field("_playerMover", &PlayerAttacker::_playerMover);
        f.field("_swordHiter", &PlayerAttacker::_swordHiter);
        f.field("_throwCallbacker", &PlayerAttacker::_throwCallbacker);
        f.operation("TryAttack", &PlayerAttacker::TryAttack);
        f.operation("SetStandartState", &PlayerAttacker::SetStandartState);
        f.operation("SetAutoAttack1State", &PlayerAttacker::SetAutoAttack1State);
        f.operation("SetAutoAttack2State", &PlayerAttacker::SetAutoAttack2State);
        f.operation("SetAttackSeriesActive", &PlayerAttacker::SetAttackSeriesActive);
        f.operation("SetAttackWhileMovingActive", &PlayerAttacker::SetAttackWhileMovingActive);
        f.operation("ActivateForcedAttack", &PlayerAttacker::ActivateForcedAttack);
        f.operation("DeactivateForcedAttack", &PlayerAttacker::DeactivateForcedAttack);
        f.operation("ActivateAreaAttack", &PlayerAttacker::ActivateAreaAttack);
        f.operation("ActivateSplachAttack", &PlayerAttacker::ActivateSplachAttack);
        f.operation("ActivateSpinAttack", &PlayerAttacker::ActivateSpinAttack);
    }

    // Finds the Player on this object, hands the detector its reach and the thrower, and applies
    // the second automatic scheme whatever the scene set.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void TryAttack();
    void SetStandartState();
    void SetAutoAttack1State();
    void SetAutoAttack2State();
    void SetAttackSeriesActive(bool isActive);
    void SetAttackWhileMovingActive(bool isActive);
    void ActivateForcedAttack();
    void DeactivateForcedAttack();
    void ActivateCriticalDamage(int criticalChance, int damageMultiplier);
    void ActivateAreaAttack();
    void ActivateSplachAttack();
    void ActivateSpinAttack();

    // Abilities reach the sword hitter through this; nullptr when it is not set.
    PlayerSwordHitter* SwordHitter() const;
    int ForcedAttackCount() const { return _baseAttackCount; }
    AttackState CurrentAttackState() const { return _attackState; }
    float Damage() const { return _damage; }
    bool IsAutoAttackActive() const { return _autoAttackActive; }
    bool IsAttackSeriesActive() const { return _attackSeriesActive; }
    bool IsAttackWhileMovingActive() const { return _attackWhileMovingActive; }
    bool IsForcedAttackActive() const { return _isForcedAttackActived; }
    bool IsSpinAttackActivated() const { return _isSpinAttackActivated; }

    // Attacked and AttackStarted come from IAttackEvents.
    eng::Event<> AttackEneded;
    // Raised whenever the state becomes BaseAttack, RageAttack, SpellThrow or AutoAttack, with that
    // state (the run report counts attacks by kind from it).
    eng::Event<AttackState> AttackBegan;
    // Every attacker's blade hits in this world, with the base damage (not what the strike dealt).
    static eng::Event<float>& Hitted(eng::World& world);

private:
    float GetDamage(bool& isCritical);
    void ChooseAttackFromDistance(Enemy& enemy);
    void ChooseSwordAttack(Enemy& enemy, float currentDistance);
    void StartSwordAttack(Enemy& enemy);
    void StartRageAttack(Enemy& enemy);
    void StartAutoAttack();
    bool TryAttackEnemyInAngleZone(float angle);
    bool TryGetEnemyInAngleZone(float angle, Enemy*& enemy);
    void TryStartNextAttack();
    void StopAttack();

    void OnDamageChanged(float damage);
    void OnAttackDistanceReached();
    void OnHitEnded();
    void OnTargetHited();
    void OnHitDistanceDetected(Enemy* enemy, float distance);

    float _swordAttackRadius = 1.5f;     // units, horizontal
    float _minThrowDistance = 6.f;       // units: sword reach; a tap beyond it throws
    float _minRageAttackDistance = 3.f;  // units: from here on a sword attack is a rage attack
    eng::Ref<EnemyDetector> _enemyDetecter;
    eng::Ref<SpellThrower> _spellThrower;
    eng::Ref<PlayerMover> _playerMover;
    eng::Ref<PlayerSwordHitter> _swordHiter;
    eng::Ref<Throw> _throwCallbacker;
    float _damage = 2.f;
    int _attacksCount = 0;
    bool _attackSeriesActive = false;
    bool _attackWhileMovingActive = false;
    bool _autoAttackActive = true;
    bool _isIgnoreAutoAttack = false;
    bool _isSpinAttackActivated = false;
    bool _isCriticalDamage = false;
    bool _isForcedAttackActived = true;
    int _criticalDamageChance = 0;      // percent
    int _baseAttackCount = 0;
    int _criticalDamageMultiplier = 0;
    AttackState _attackState = AttackState::None;
    eng::Ref<Player> _player;
};

}  // namespace bw

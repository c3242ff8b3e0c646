#pragma once
// The hero's sword: a trigger volume that, while armed, damages the enemies it touches, and at
// the end of an area strike damages every enemy around it.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/render/particle_system.h"

namespace bw {

class Enemy;

class PlayerSword : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_areaAttackEffect", &PlayerSword::_areaAttackEffect);
        f.field("_criticalDamageEffect", &PlayerSword::_criticalDamageEffect);
        f.field("_hitEffect", &PlayerSword::_hitEffect);
        f.field("_areaAttackRadius", &PlayerSword::_areaAttackRadius);
        f.field("_maxHittingEnemyCount", &PlayerSword::_maxHittingEnemyCount);
        f.operation("StartAttack", &PlayerSword::StartAttack);
        f.operation("StopAttack", &PlayerSword::StopAttack);
        f.operation("CriticalDamageIsActive", &PlayerSword::CriticalDamageIsActive);
        f.operation("ActivateAreaAttack", &PlayerSword::ActivateAreaAttack);
        f.operation("ActivateSplachAttack", &PlayerSword::ActivateSplachAttack);
        f.operation("AttackArea", &PlayerSword::AttackArea);
    }

    // Arms the sword with the damage per enemy. Each arming is one blow: it strikes an enemy once,
    // whichever of its limbs the blade meets.
    void StartAttack(float damage);
    // Runs the area strike first when one is armed; then disarms and resets the hit count.
    void StopAttack();
    // Changes only which effect plays at the last hit.
    void CriticalDamageIsActive(bool isCriticalDamage);
    // The running strike ends with an area strike; until then touching deals nothing.
    void ActivateAreaAttack();
    // One strike may hit up to three enemies by touch (enemies, not their colliders).
    void ActivateSplachAttack();
    // Damages once, without a push, every enemy with a solid collider within the radius.
    void AttackArea();

    // A blade hit: the touched solid collider belongs to an enemy (on its object or a parent).
    void onTriggerEnter(eng::Collider& other) override;

    // An area strike killed an enemy; one list for every sword of the world.
    static eng::Event<>& EnemyKilled(eng::World& world);
    // The blade touched an enemy, dead or alive.
    eng::Event<> EnemyHited;

private:
    static constexpr std::int32_t kSplashHittingEnemyCount = 3;

    eng::Ref<eng::ParticleSystem> _areaAttackEffect;  // may be absent
    eng::Ref<eng::ParticleSystem> _criticalDamageEffect;
    eng::Ref<eng::ParticleSystem> _hitEffect;
    bool _isActive = false;
    float _damage = 0.f;
    bool _isCriticalDamage = false;
    bool _isAreaAttack = false;
    float _areaAttackRadius = 2.5f;  // units
    std::int32_t _maxHittingEnemyCount = 1;
    std::int32_t _hittingEnemyCount = 0;
    std::vector<eng::Ref<Enemy>> _struck;  // by touch in the blow in progress
};

}  // namespace bw

#include "game/player/player_sword.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/class_wide_events.h"
#include "game/core/damage_cause.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(PlayerSword);

eng::Event<>& PlayerSword::EnemyKilled(eng::World& world) { return ClassWideEventsOf(world).PlayerSwordEnemyKilled; }

namespace {

// Enemy sight and reach volumes are triggers on the enemy's children: only the body counts.
Enemy* EnemyOf(eng::Collider& collider) {
    if (collider.isTrigger) return nullptr;
    return collider.object().getComponentInParent<Enemy>();
}

}  // namespace

void PlayerSword::StartAttack(float damage) {
    _damage = damage;
    _isActive = true;
}

void PlayerSword::StopAttack() {
    if (_isAreaAttack) AttackArea();
    _isActive = false;
    _hittingEnemyCount = 0;
}

void PlayerSword::CriticalDamageIsActive(bool isCriticalDamage) { _isCriticalDamage = isCriticalDamage; }

void PlayerSword::ActivateAreaAttack() { _isAreaAttack = true; }

void PlayerSword::ActivateSplachAttack() { _maxHittingEnemyCount = kSplashHittingEnemyCount; }

void PlayerSword::onTriggerEnter(eng::Collider& other) {
    if (!_isActive || _isAreaAttack) return;
    Enemy* enemy = EnemyOf(other);
    if (!enemy) return;
    bool isDie = false;
    const DamageCauseScope cause(world(), DamageCause::Sword);
    static_cast<IDamageable&>(*enemy).TryTakeDamage(_damage, transform().position(), isDie, true);
    EnemyHited.raise();
    if (++_hittingEnemyCount < _maxHittingEnemyCount) return;
    (_isCriticalDamage ? _criticalDamageEffect : _hitEffect)->play();
    _isActive = false;
}

void PlayerSword::AttackArea() {
    const glm::vec3 centre = transform().position();
    std::vector<eng::Collider*> found;
    if (auto* physics = world().module<eng::PhysicsWorld>())
        found = physics->overlapSphere(centre, _areaAttackRadius, eng::kAllLayers);
    // A hit can destroy colliders of the list (a die effect), so each is re-checked by reference.
    std::vector<eng::Ref<eng::Collider>> colliders(found.begin(), found.end());
    for (auto& ref : colliders) {
        eng::Collider* collider = ref.get();
        if (!collider) continue;
        Enemy* enemy = EnemyOf(*collider);
        if (!enemy) continue;
        bool isDie = false;
        const DamageCauseScope cause(world(), DamageCause::Area);
        static_cast<IDamageable&>(*enemy).TryTakeDamage(_damage, centre, isDie, false);
        if (isDie) EnemyKilled(world()).raise();
    }
    _isAreaAttack = false;
    if (eng::ParticleSystem* effect = _areaAttackEffect.get()) effect->play();
}

}  // namespace bw

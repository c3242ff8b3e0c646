#include "game/player/player_sword.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/class_wide_events.h"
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
    _struck.clear();
}

void PlayerSword::StopAttack() {
    if (_isAreaAttack) AttackArea();
    _isActive = false;
    _hittingEnemyCount = 0;
    _struck.clear();
}

void PlayerSword::CriticalDamageIsActive(bool isCriticalDamage) { _isCriticalDamage = isCriticalDamage; }

void PlayerSword::ActivateAreaAttack() { _isAreaAttack = true; }

void PlayerSword::ActivateSplachAttack() { _maxHittingEnemyCount = kSplashHittingEnemyCount; }

void PlayerSword::onTriggerEnter(eng::Collider& other) {
    if (!_isActive || _isAreaAttack) return;
    // Another limb of an enemy this blow has struck already.
    if (!ListOnce(_struck, EnemyOf(other))) return;
    Enemy* enemy = _struck.back().get();
    bool isDie = false;
    if (_isCriticalDamage)
        enemy->TryTakeCriticalDamage(_damage, transform().position(), isDie, true, DamageCause::Sword);
    else
        static_cast<IDamageable&>(*enemy).TryTakeDamage(_damage, transform().position(), isDie, true, DamageCause::Sword);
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
    // Enemies, not colliders: every limb carries one. The list is made before the first blow, as
    // a hit can destroy colliders (a die effect); each enemy is re-checked by reference.
    std::vector<eng::Ref<Enemy>> enemies;
    for (eng::Collider* collider : found) ListOnce(enemies, EnemyOf(*collider));
    for (const eng::Ref<Enemy>& target : enemies) {
        Enemy* enemy = target.get();
        if (!enemy) continue;
        bool isDie = false;
        static_cast<IDamageable&>(*enemy).TryTakeDamage(_damage, centre, isDie, false, DamageCause::Area);
        if (isDie) EnemyKilled(world()).raise();
    }
    _isAreaAttack = false;
    if (eng::ParticleSystem* effect = _areaAttackEffect.get()) effect->play();
}

}  // namespace bw

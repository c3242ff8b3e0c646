/*
 * Moves a launched shell in a straight line and ends it on the first victim or wall it enters.
 * Launch supplies direction and damage; before it the shell deals 0. Break sets the flag that
 * stops both movement and further hits.
 */
#include "game/arena/turret_shell.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "game/arena/arena_colliders.h"
#include "game/enemies/enemy.h"
#include "game/enemies/walls.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(TurretShell);

void TurretShell::onStart() { object().destroy(_lifetime); }

void TurretShell::Launch(glm::vec3 direction, float damage) {
    _direction = eng::safeNormalize(direction);
    // A zero direction has no rotation to look along, so the present one is kept.
    if (glm::length(_direction) > 0.f) transform().setRotation(eng::lookRotation(_direction, eng::kUp));
    _damage = damage;
}

void TurretShell::onUpdate() {
    if (_isBroken) return;
    transform().setPosition(transform().position() + _direction * _speed * time().deltaTime());
}

void TurretShell::onTriggerEnter(eng::Collider& other) {
    if (_isBroken) return;
    IDamageable* victim = nullptr;
    // Only the chosen side is looked for. An enemy with no health left is no victim, so its body
    // does not use up the shell.
    if (_hitsHero) victim = HeroOfCollider(other);
    else if (Enemy* enemy = EnemyOfBody(other); enemy && enemy->Health() > 0.f) victim = enemy;
    if (victim) {
        bool isDie = false;
        victim->TryTakeDamage(_damage, transform().position(), isDie, false, DamageCause::Arena);
        Break();
    } else if (WallOfCollider(other)) {
        Break();
    }
}

void TurretShell::Break() {
    _isBroken = true;
    object().destroy();
}

}  // namespace bw

/*
 * Steers a bolt at its Target and damages the first enemy it touches. onUpdate works out a heading
 * and passes it to Move, which turns and shifts the bolt. SetTarget subscribes to the target's
 * death, and OnTargetDied clears Target, which leaves the bolt its own forward direction.
 */
#include "game/abilities/missle.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "game/core/damage_cause.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(Missle);

void Missle::onStart() {
    transform().setLocalPosition(transform().localPosition() + eng::kUp * kLaunchHeight);
    object().destroy(_lifetime);
}

void Missle::SetTarget(Enemy* target) {
    Target = target;
    SubscribeOnTargetDied();
}

void Missle::OnTargetDied() {
    if (Enemy* target = Target.get()) target->Died.remove(static_cast<Projectile*>(this), &Projectile::OnTargetDied);
    Target.reset();
}

void Missle::onUpdate() {
    glm::vec3 direction = transform().forward();
    if (Enemy* target = Target.get()) {
        const glm::vec3 own = transform().position(), at = target->transform().position();
        // Dropping the height makes the distance horizontal: a target 3 across, 5 up and 4 ahead
        // counts as 5 units away.
        direction = glm::vec3(at.x - own.x, 0.f, at.z - own.z);
        if (glm::length(direction) < kArrivalDistance) object().destroy(kArrivalDelay);
    }
    // Normalized so that the distance to the target does not change the speed.
    Move(eng::safeNormalize(direction));
}

void Missle::Move(glm::vec3 direction) {
    // A zero direction, as when the target is straight above, gives no heading to look along, so
    // the rotation stays.
    if (Target && glm::length(direction) > 0.f) transform().setRotation(eng::lookRotation(direction));
    transform().setPosition(transform().position() + direction * Speed * time().deltaTime());
}

void Missle::onTriggerEnter(eng::Collider& other) {
    if (_hasHit) return;
    Enemy* enemy = other.object().getComponent<Enemy>();
    if (!enemy) return;
    // One bolt, one enemy: a second contact in the same step is no hit.
    _hasHit = true;
    object().destroy();
    bool isDie = false;
    enemy->TryTakeDamage(static_cast<float>(Damage), transform().position(), isDie, false, Cause());
}

}  // namespace bw

/*
 * Prepares the collider and body shared by all projectiles, stores what the launcher passes
 * through Init, and manages the subscription to the target's death. The targeting hooks do nothing
 * here, so a kind overrides just those it needs.
 */
#include "game/spells/projectile.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(Projectile);

void Projectile::onCreate() {
    Collider = getComponentInChildren<eng::Collider>(true);
    if (eng::Collider* c = Collider.get()) c->setTrigger(true);
    Rigidbody = getComponent<eng::Rigidbody>();
    if (eng::Rigidbody* body = Rigidbody.get()) body->setKinematic(true);
}

void Projectile::onDisable() {
    if (Enemy* target = Target.get()) target->Died.remove(this, &Projectile::OnTargetDied);
}

void Projectile::SetTarget(Enemy*) {}

void Projectile::SetTargetPosition(glm::vec3) {}

void Projectile::OnTargetDied() {}

void Projectile::Init(eng::Transform* parentTransform, float speed, int damage) {
    ParentTransform = parentTransform ? &parentTransform->object() : nullptr;
    Speed = speed;
    Damage = damage;
}

// Target must be set first, and must not change while subscribed: onDisable removes the handler
// from whichever enemy Target names at that moment.
void Projectile::SubscribeOnTargetDied() {
    if (Enemy* target = Target.get()) target->Died.add(this, &Projectile::OnTargetDied);
}

eng::Transform* Projectile::ParentTransformOrNull() const {
    eng::Object* parent = ParentTransform.get();
    return parent ? &parent->transform() : nullptr;
}

}  // namespace bw

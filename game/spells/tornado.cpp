/*
 * Drives the tornado along a heading drawn once at start and keeps a list of the caughters tied to
 * it. The guard's events catch and release enemies, the fixed step switches each caughter by its
 * distance, and onDisable settles with everyone listed. Entries stay in the list after an enemy
 * leaves, which is how the final blow reaches those that got away too.
 */
#include "game/spells/tornado.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_leave_guard.h"
#include "engine/random/random.h"
#include "game/core/required.h"
#include "game/enemies/enemy.h"
#include "game/spells/tornado_caughter.h"

namespace bw {

BW_REGISTER_COMPONENT(Tornado);

void Tornado::onCreate() {
    Projectile::onCreate();
    _guard = getComponent<eng::TriggerLeaveGuard>();
}

void Tornado::onEnable() {
    eng::TriggerLeaveGuard& guard = Required(*this, _guard, "a TriggerLeaveGuard on the tornado's object");
    guard.Entered.add(this, &Tornado::OnEntered);
    guard.Left.add(this, &Tornado::OnLeft);
}

void Tornado::onStart() {
    // The heading is stored because Move turns the transform to face it. A turn of 45 from forward
    // (0, 0, 1) gives about (0.71, 0, 0.71).
    const float turn = world().random().range(-kMaxTurn, kMaxTurn);
    _direction = glm::angleAxis(glm::radians(turn), eng::kUp) * transform().forward();
    _rotationAxis = eng::safeNormalize(_rotationAxis);
}

void Tornado::onUpdate() { Move(_direction); }

void Tornado::Move(glm::vec3 direction) {
    transform().setRotation(eng::lookRotation(direction));
    // Direction must have unit length for Speed to be units per second: at Speed 6, a frame of
    // 0.02 s advances 0.12 units.
    transform().setPosition(transform().position() + direction * Speed * time().deltaTime());
}

void Tornado::OnEntered(eng::Collider* other) {
    Enemy* enemy = other ? other->object().getComponent<Enemy>() : nullptr;
    if (!enemy) return;
    enemy->Capture();
    TornadoCaughter* caughter = enemy->getComponent<TornadoCaughter>();
    // An enemy that comes back reuses its caughter. Init runs again to tie it anew, and the search
    // below keeps it listed once.
    if (!caughter) caughter = enemy->object().addComponent<TornadoCaughter>();
    caughter->Init(this, Rigidbody.get(), _tornadoStrength);
    for (const auto& listed : _caughtObject)
        if (listed.get() == caughter) return;
    _caughtObject.emplace_back(caughter);
}

void Tornado::OnLeft(eng::Collider* other) {
    if (!other) return;
    // Released before the damage, while the caughter is certain to exist, and even when the object
    // has no Enemy.
    if (auto* caughter = other->object().getComponent<TornadoCaughter>()) caughter->Release();
    if (Enemy* enemy = other->object().getComponent<Enemy>()) {
        bool isDie = false;
        enemy->TryTakeDamage(static_cast<float>(Damage), transform().position(), isDie, false, Cause());
        enemy->ToFree();
    }
}

void Tornado::onFixedUpdate() {
    const glm::vec3 centre = transform().position();
    for (const auto& listed : _caughtObject) {
        TornadoCaughter* caughter = listed.get();
        if (!caughter) continue;
        const glm::vec3 pull = centre - caughter->transform().position();
        if (glm::length(pull) > _maxDistance) {
            // The pull is not normalised, so it strengthens with distance: at 25 units with a
            // limit of 20, each fixed step adds a force of 25 towards the centre. Exactly at the
            // limit the caughter stays enabled.
            if (eng::Rigidbody* body = caughter->Rigidbody()) body->addForce(pull);
            caughter->setEnabled(false);
        } else {
            caughter->setEnabled(true);
        }
    }
}

void Tornado::HurtAndFree(TornadoCaughter& caughter) const {
    Enemy* enemy = caughter.getComponent<Enemy>();
    if (!enemy) return;
    bool isDie = false;
    enemy->TryTakeDamage(static_cast<float>(Damage), transform().position(), isDie, false, Cause());
    enemy->ToFree();
}

void Tornado::onDisable() {
    // Looked up without Required, because the guard may already be gone when the object is torn
    // down. Unsubscribing comes before the unloading check, so it happens in both cases.
    if (eng::TriggerLeaveGuard* guard = _guard.get()) {
        guard->Entered.remove(this, &Tornado::OnEntered);
        guard->Left.remove(this, &Tornado::OnLeft);
    }
    if (scene().unloading()) return;  // the level is ending: its springs and bodies all go with it
    const auto caught = _caughtObject;  // damage may end an enemy, and its caughter with it
    for (const auto& listed : caught) {
        // The reference is read afresh for each step, since the blow can destroy the caughter and
        // a pointer kept from before would dangle.
        if (TornadoCaughter* caughter = listed.get()) HurtAndFree(*caughter);
        // Its spring goes now, while the tornado's body is still there to let go of.
        if (TornadoCaughter* caughter = listed.get()) caughter->Release();
    }
}

}  // namespace bw

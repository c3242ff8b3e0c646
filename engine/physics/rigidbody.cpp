/*
 * Forwards a component's calls to its Bullet body. The component holds only a key, which entry()
 * turns into the simulation's entry at each call, applying edited fields on the way. Without an
 * entry, reads give zero or false and writes are dropped. Velocity and force calls act on the
 * Bullet body and wake it, but skip kinematic bodies; the move calls only leave a target in the
 * entry for the simulation to take up.
 */
#include "engine/physics/rigidbody.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/simulation.h"

namespace eng {

BW_REGISTER_COMPONENT(Rigidbody);

using physics_detail::toBt;
using physics_detail::toGlm;

PhysicsWorld* Rigidbody::physics() const { return object().world() ? world().module<PhysicsWorld>() : nullptr; }

// Key 0 means not registered. The pointer is looked up anew for each call and not kept, since the
// simulation owns the entry and may free it after removal.
physics_detail::BodyEntry* Rigidbody::entry() const {
    if (!physicsKey_) return nullptr;
    PhysicsWorld* p = physics();
    physics_detail::Simulation* sim = p ? p->simIfAny() : nullptr;
    physics_detail::BodyEntry* e = sim ? sim->body(physicsKey_) : nullptr;
    // Field edits since the last step count at once (a velocity written after isKinematic = false).
    if (e) sim->applySettings(*e);
    return e;
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* p = physics()) physicsKey_ = p->sim().addBody(*this);
}

void Rigidbody::onDisable() {
    const uint64_t key = physicsKey_;
    // Cleared before the removal, so a call that arrives meanwhile finds no entry.
    physicsKey_ = 0;
    if (PhysicsWorld* p = physics())
        if (auto* sim = p->simIfAny()) sim->removeBody(key);
}

void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    // Called for its side effect: the lookup applies the changed field at once. While the
    // component is disabled only the field changes.
    entry();
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

glm::vec3 Rigidbody::velocity() const {
    auto* e = entry();
    return e ? toGlm(e->body->getLinearVelocity()) : glm::vec3(0.f);
}

void Rigidbody::setVelocity(glm::vec3 v) {
    auto* e = entry();
    if (!e || isKinematic) return;
    // Writing back the velocity it has (a clamp that clamped nothing) must not wake a resting body.
    if (toBt(v) == e->body->getLinearVelocity()) return;
    e->body->setLinearVelocity(toBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so the new velocity would
    // have no effect without this.
    e->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    auto* e = entry();
    return e ? toGlm(e->body->getAngularVelocity()) : glm::vec3(0.f);
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    auto* e = entry();
    if (!e || isKinematic) return;
    // Masked before the comparison, so that spin on a locked axis neither counts as a change nor
    // wakes the body. With a factor of (0, 1, 1), (3, 2, 0) becomes (0, 2, 0).
    const btVector3 spin = toBt(w) * e->body->getAngularFactor();
    if (spin == e->body->getAngularVelocity()) return;
    e->body->setAngularVelocity(spin);
    e->body->activate(true);
}

void Rigidbody::movePosition(glm::vec3 p) {
    // Only stored here, so the last call before a step wins. Kinematic bodies are let through,
    // unlike in the velocity and force calls.
    if (auto* e = entry()) e->movePosition = p;
}

void Rigidbody::moveRotation(glm::quat q) {
    if (auto* e = entry()) e->moveRotation = q;
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    auto* e = entry();
    if (!e || isKinematic) return;
    btRigidBody& b = *e->body;
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    // Bullet divides a force by the mass, so multiplying by the mass first cancels it: for mass 4,
    // an acceleration of 2 is passed as 8. VelocityChange does the same with an impulse.
    case ForceMode::Acceleration: b.applyCentralForce(f / b.getInvMass()); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(f / b.getInvMass()); break;
    }
    b.activate(true);
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    auto* e = entry();
    if (!e || isKinematic) return;
    btRigidBody& b = *e->body;
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    // Inverting the inverse tensor gives the world inertia, which turns an angular acceleration
    // into a torque.
    case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
    }
    b.activate(true);
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    auto* e = entry();
    if (!e || isKinematic) return;
    btRigidBody& b = *e->body;
    const btVector3 f = toBt(force);
    // Bullet takes the point as an offset from the centre of mass, in world axes.
    const btVector3 arm = toBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: b.applyForce(f, arm); break;
    case ForceMode::Acceleration: b.applyForce(f / b.getInvMass(), arm); break;
    case ForceMode::Impulse: b.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: b.applyImpulse(f / b.getInvMass(), arm); break;
    }
    b.activate(true);
}

void Rigidbody::addExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    auto* e = entry();
    if (!e || isKinematic || !(radius > 0.f)) return;
    const glm::vec3 com = toGlm(e->body->getCenterOfMassPosition());
    const float distance = glm::length(com - centre);
    if (distance >= radius) return;
    // Only the direction uses the lowered centre; the falloff uses the real one. With centre (0,
    // 0, 0), centre of mass (3, 0, 0), upwardsModifier 4, radius 10 and force 100, the direction
    // is (0.6, 0.8, 0), the strength 70 and the push (42, 56, 0).
    glm::vec3 dir = com - (centre - glm::vec3(0.f, upwardsModifier, 0.f));
    const float len = glm::length(dir);
    // With the two points almost on top of each other there is no direction to normalise, so the
    // push goes straight up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.f, 1.f, 0.f);
    addForce(dir * (force * (1.f - distance / radius)), mode);
}

void Rigidbody::wakeUp() {
    if (auto* e = entry()) e->body->activate(true);
}

bool Rigidbody::isSleeping() const {
    auto* e = entry();
    return e && e->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng

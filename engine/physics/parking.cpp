// Kinematic bodies in Bullet's world only while a dynamic body is near. Bullet pairs only solids
// with a dynamic side, yet every body in its world has its bounds refreshed, its broadphase leaf
// moved and its neighbours searched at every step: a crowd moved by navigation would pay that for
// pairs the filter then rejects. A parked body keeps its pose and velocity up to date (trigger
// pairs, queries and collision reports read them) and joins the world in the step a dynamic body
// of a layer it meets comes within reach, or a joint holds it.
#include <cmath>

#include "engine/physics/simulation.h"

namespace eng::physics_detail {

namespace {

// Around a dynamic body, beyond its bounds: more than any kinematic body or the dynamic one itself
// moves in a step, so a pair is in Bullet's world before the two can touch.
constexpr float kReach = 1.f;  // m
// Steps a kinematic body stays in Bullet's world after the last time it was near: a body at the
// edge of the reach does not join and leave at every step.
constexpr uint64_t kLinger = 25;

// Nothing for saveKinematicState to change: still, and where the last step left it.
bool restingWhereItWas(const btRigidBody& b) {
    const btVector3 zero(0, 0, 0);
    return b.getLinearVelocity() == zero && b.getAngularVelocity() == zero &&
           b.getWorldTransform().getOrigin() == b.getInterpolationWorldTransform().getOrigin() &&
           b.getWorldTransform().getBasis() == b.getInterpolationWorldTransform().getBasis();
}

}  // namespace

void Simulation::joinBullet(BodyEntry& e) {
    dynamics_->addRigidBody(e.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    e.inBullet = true;
}

void Simulation::leaveBullet(BodyEntry& e) {
    dynamics_->removeRigidBody(e.body.get());
    e.inBullet = false;
}

void Simulation::parkKinematics(float dt) {
    nearDynamic_.clear();
    for (auto& b : bodies_) {
        if (b->dead || !b->inWorld || b->kind != Kind::Dynamic || !b->hasSolids) continue;
        btVector3 lo, hi;
        b->body->getCollisionShape()->getAabb(b->body->getWorldTransform(), lo, hi);
        const btVector3 v = b->body->getLinearVelocity();
        const btVector3 reach = btVector3(kReach, kReach, kReach) + btVector3(std::abs(v.x()), std::abs(v.y()), std::abs(v.z())) * dt;
        trees_.query(lo - reach, hi + reach, b->mask, false, true, nearDynamic_);
    }
    for (ColliderEntry* c : nearDynamic_)
        if (c->body && c->body->kind == Kind::Kinematic) c->body->nearStep = stepCount_;
    for (auto& j : joints_)
        if (!j->dead && j->constraint)
            for (uint64_t key : {j->bodyA, j->bodyB})
                if (BodyEntry* b = key ? body(key) : nullptr) b->nearStep = stepCount_;

    for (auto& b : bodies_) {
        if (b->dead || !b->inWorld) continue;
        const bool wanted = b->kind == Kind::Dynamic || (b->nearStep != 0 && b->nearStep + kLinger >= stepCount_);
        if (wanted && !b->inBullet) joinBullet(*b);
        else if (!wanted && b->inBullet) leaveBullet(*b);
        // What Bullet does for the kinematic bodies of its world before a step: the velocity from
        // the last pose to this one, which collision reports and a later join read.
        if (!b->inBullet && dt > 0.f && !restingWhereItWas(*b->body)) b->body->saveKinematicState(dt);
    }
}

}  // namespace eng::physics_detail

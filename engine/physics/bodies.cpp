// Rigid bodies: settings, the sync with game-code transforms before the step, the write-back after.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"
#include "engine/physics/spring_joint.h"

namespace eng::physics_detail {

namespace {

// Drag d (1/s) as Bullet's damping factor: Bullet scales velocity by (1 - factor)^dt per step, so
// this gives exp(-d * dt), the same decay whatever the step length.
float dampingFor(float drag) { return std::clamp(1.f - std::exp(-std::max(drag, 0.f)), 0.f, 1.f); }

// Bullet's default thresholds (0.8 m/s) would stop a slowly rolling ball.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

uint64_t Simulation::addBody(Rigidbody& rb) {
    auto e = std::make_unique<BodyEntry>();
    e->isBody = true;
    e->key = newKey();
    e->owner = e->key;
    e->rigidbody = &rb;
    e->kind = Kind::Dynamic;
    e->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, e->compound.get(), btVector3(0.1f, 0.1f, 0.1f));
    e->body = std::make_unique<btRigidBody>(info);
    e->body->setUserPointer(static_cast<Proxy*>(e.get()));
    e->body->setFlags(e->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    e->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    const Pose p{rb.transform().position(), rb.transform().rotation()};
    e->body->setWorldTransform(toBt(p));
    e->body->setInterpolationWorldTransform(toBt(p));
    e->written = p;
    e->stamp = rb.transform().changeStamp();
    e->lineage = rb.transform().lineageStamp();
    e->objectComponents = rb.object().componentsRevision();
    e->depth = depthOf(rb.object());
    applySettings(*e);
    // Joins the Bullet world at the next prepare, once its colliders are known.
    bodyByKey_[e->key] = e.get();
    bodies_.push_back(std::move(e));
    writeOrderDirty_ = true;
    rb.physicsKey_ = bodies_.back()->key;  // so the colliders below find it now
    linkSubtree(rb.object());
    return bodies_.back()->key;
}

void Simulation::removeBody(uint64_t key) {
    BodyEntry* e = body(key);
    if (!e) return;
    for (auto& j : joints_)
        if (!j->dead && j->constraint && (j->bodyA == key || j->bodyB == key)) dropConstraint(*j);
    if (e->inBullet) leaveBullet(*e);
    e->inWorld = false;
    for (ColliderEntry* c : e->solids) {
        trees_.remove(*c);
        c->placed = false;
        c->body = nullptr;
    }
    for (ColliderEntry* c : e->triggers) {
        trees_.remove(*c);
        c->placed = false;
        c->body = nullptr;
    }
    // Its colliders become static or join a body further up.
    for (auto& c : colliders_)
        if (!c->dead && c->link == e) {
            c->link = nullptr;
            c->linkDirty = true;
            pending_.push_back(c->key);
        }
    e->solids.clear();
    e->triggers.clear();
    e->body.reset();
    e->compound.reset();
    e->dead = true;
    bodyByKey_.erase(key);
    needsCompaction_ = true;
}

btVector3 Simulation::inertiaFor(const BodyEntry& e, float mass) const {
    btVector3 inertia(0, 0, 0);
    if (!e.solids.empty()) e.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    // A body with no solid collider spins like a ball of half a metre radius.
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-9f)) inertia[i] = 0.1f * mass;
    return inertia;
}

void Simulation::applySettings(BodyEntry& e) {
    Rigidbody* rb = e.rigidbody.get();
    if (!rb || !e.body) return;
    BodySettings s;
    s.mass = std::max(rb->mass, 1e-4f);
    s.drag = rb->drag;
    s.angularDrag = rb->angularDrag;
    s.gravity = rb->useGravity;
    s.kinematic = rb->isKinematic;
    s.freezeX = rb->freezeRotationX;
    s.freezeY = rb->freezeRotationY;
    s.freezeZ = rb->freezeRotationZ;
    if (e.hasSettings && s.sameFields(e.applied) && !e.massDirty) return;
    s.linearDamping = dampingFor(s.drag);
    s.angularDamping = dampingFor(s.angularDrag);
    const bool kindChanged = !e.hasSettings || s.kinematic != e.applied.kinematic;
    btRigidBody& b = *e.body;
    const btVector3 zero(0, 0, 0);
    if (s.kinematic) {
        b.setMassProps(0, zero);
        // setMassProps(0) marks the body static; a kinematic body must stay in the moving list.
        b.setCollisionFlags((b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                            ~btCollisionObject::CF_STATIC_OBJECT);
        b.setGravity(zero);
        if (kindChanged) {
            b.setLinearVelocity(zero);
            b.setAngularVelocity(zero);
            b.setInterpolationWorldTransform(b.getWorldTransform());
            b.forceActivationState(DISABLE_DEACTIVATION);
        }
    } else {
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(s.mass, inertiaFor(e, s.mass));
        b.setGravity(s.gravity ? dynamics_->getGravity() : zero);
        if (kindChanged) {
            if (e.hasSettings) {
                b.setLinearVelocity(zero);
                b.setAngularVelocity(zero);
            }
            b.forceActivationState(ACTIVE_TAG);
            b.setDeactivationTime(0);
        }
    }
    b.setDamping(s.linearDamping, s.angularDamping);
    b.setAngularFactor(btVector3(s.freezeX ? 0.f : 1.f, s.freezeY ? 0.f : 1.f, s.freezeZ ? 0.f : 1.f));
    b.updateInertiaTensor();
    e.kind = s.kinematic ? Kind::Kinematic : Kind::Dynamic;
    e.applied = s;
    e.hasSettings = true;
    e.massDirty = false;
    if (kindChanged) writeOrderDirty_ = true;  // the write-back lists the dynamic bodies only
    if (kindChanged && e.inBullet) dynamics_->refreshBroadphaseProxy(&b);
}

void Simulation::syncBodies(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyEntry& e = *bodies_[i];
        if (e.dead) continue;
        Rigidbody* rb = e.rigidbody.get();
        if (!rb || !rb->isActiveAndEnabled()) {  // gone without its disable hook
            removeBody(e.key);
            continue;
        }
        applySettings(e);
        e.objectComponents = rb->object().componentsRevision();
        Transform& t = rb->transform();
        const uint32_t stamp = t.changeStamp();
        const bool moved = stamp != e.stamp;
        if (moved && t.lineageStamp() != e.lineage) {
            e.lineage = t.lineageStamp();
            if (const int depth = depthOf(rb->object()); depth != e.depth) {
                e.depth = depth;
                writeOrderDirty_ = true;
            }
        }
        const Pose objectPose = moved ? Pose{t.position(), t.rotation()} : e.written;
        btRigidBody& b = *e.body;
        const bool teleported = !nearlySame(objectPose, e.written);
        if (e.applied.kinematic) {
            Pose target = objectPose;
            if (e.movePosition || e.moveRotation) {
                // A move: Bullet derives the velocity from the old and new pose, so what is in the
                // way gets pushed.
                if (e.movePosition) target.position = *e.movePosition;
                if (e.moveRotation) target.rotation = *e.moveRotation;
                t.setPositionAndRotation(target.position, target.rotation);
                b.setWorldTransform(toBt(target));
            } else if (teleported) {
                b.setWorldTransform(toBt(target));
                b.setInterpolationWorldTransform(toBt(target));
            }
            e.written = target;
        } else {
            if (teleported) {
                b.setWorldTransform(toBt(objectPose));
                b.setInterpolationWorldTransform(toBt(objectPose));
                b.activate(true);
                e.written = objectPose;
            }
            if (e.moveRotation) {
                btTransform tr = b.getWorldTransform();
                tr.setRotation(toBt(glm::normalize(*e.moveRotation)));
                b.setWorldTransform(tr);
                b.setInterpolationWorldTransform(tr);
                b.activate(true);
            }
            if (e.movePosition && dt > 0.f) {
                // The velocity that lands the body on the point: Bullet damps first, then adds
                // gravity, then integrates.
                const glm::vec3 x = toGlm(b.getWorldTransform().getOrigin());
                glm::vec3 v = (*e.movePosition - x) / dt - toGlm(b.getGravity()) * dt;
                const float keep = std::pow(1.f - e.applied.linearDamping, dt);
                if (keep > 1e-6f) v /= keep;
                b.setLinearVelocity(toBt(v));
                b.activate(true);
            }
            e.stepVelocity = toGlm(b.getLinearVelocity());
        }
        e.movePosition.reset();
        e.moveRotation.reset();
        e.wasActive = b.isActive();
        e.stamp = t.changeStamp();
    }
}

void Simulation::rebuildBody(BodyEntry& e) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.solids.size()));
    for (ColliderEntry* c : e.solids) compound->addChildShape(toBt(c->last), c->shape.get());
    btCollisionShape* shape = compound.get();
    // One collider at the body's origin: use its shape directly, which Bullet handles faster.
    if (e.solids.size() == 1 && e.solids[0]->last == Pose{}) shape = e.solids[0]->shape.get();
    auto old = std::move(e.compound);
    e.compound = std::move(compound);
    e.body->setCollisionShape(shape);
    e.hasSolids = !e.solids.empty();
    updateFilter(e);
    e.massDirty = true;
    applySettings(e);
    if (e.inBullet) {
        dynamics_->refreshBroadphaseProxy(e.body.get());  // drops pair state made for the old shape
    } else if (!e.inWorld) {
        e.inWorld = true;
        // A kinematic body joins Bullet's world only when something dynamic comes near (parking.cpp).
        if (e.kind == Kind::Dynamic) joinBullet(e);
    }
    e.shapeDirty = false;
}

void Simulation::rebuildDirtyBodies() {
    for (auto& b : bodies_)
        if (!b->dead && b->shapeDirty) rebuildBody(*b);
}

void Simulation::writeBack() {
    if (writeOrderDirty_) {
        // Only what the step moves: a crowd of kinematic bodies costs the write-back nothing.
        writeOrder_.clear();
        for (auto& b : bodies_)
            if (!b->dead && !b->applied.kinematic) writeOrder_.push_back(b.get());
        // Parents first: writing a parent moves its children, which then write their own pose.
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
        writeOrderDirty_ = false;
    }
    for (BodyEntry* e : writeOrder_) {
        if (e->dead || !e->inWorld || e->applied.kinematic) continue;
        if (!e->wasActive && !e->body->isActive()) continue;
        Rigidbody* rb = e->rigidbody.get();
        if (!rb) continue;
        const btTransform& tr = e->body->getWorldTransform();
        const Pose p{toGlm(tr.getOrigin()), glm::normalize(toGlm(tr.getRotation()))};
        rb->transform().setPositionAndRotation(p.position, p.rotation);
        e->written = p;
        e->stamp = rb->transform().changeStamp();
        // The step moved its colliders with it.
        for (ColliderEntry* c : e->solids) syncWorld(*c);
        for (ColliderEntry* c : e->triggers) syncWorld(*c);
    }
}

}  // namespace eng::physics_detail

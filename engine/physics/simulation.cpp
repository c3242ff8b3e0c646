/*
 * Keeps the entries that tie components to Bullet objects and runs the physics step. Adding a
 * collider or joint makes an entry under a fresh key; the Bullet side is built later, when the
 * entry is synced. Removal takes the Bullet parts away at once but only marks the entry dead, and
 * compact() frees it at the start of the next step. A step brings the entries up to date with
 * their components, lets Bullet advance, writes the result back and then reports contacts. Queries
 * between steps call prepare() to catch up on colliders still waiting.
 */
#include "engine/physics/simulation.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"

namespace eng::physics_detail {

bool nearlySame(const Pose& a, const Pose& b) {
    const glm::vec3 d = a.position - b.position;
    // The tolerance grows with the distance from the origin, as float rounding does: about 1e-5
    // near 0 and 1e-3 at a coordinate of 99, where scale is 100.
    const float scale = 1.f + std::max({std::abs(a.position.x), std::abs(a.position.y), std::abs(a.position.z)});
    if (glm::dot(d, d) > 1e-10f * scale * scale) return false;
    // A rotation and its negated quaternion are the same turn, hence the absolute value. For unit
    // quaternions the limit is about 0.003 radians.
    return std::abs(glm::dot(a.rotation, b.rotation)) > 1.f - 1e-6f;
}

namespace {

// Which pairs enter Bullet's pair list: those the solver needs, solids with a dynamic side. Every
// other pair (triggers, solids without a dynamic side) is found in the layer trees.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = proxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = proxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->kind != Kind::Dynamic && b->kind != Kind::Dynamic) return false;
        if (a->trigger || b->trigger || a->owner == b->owner) return false;
        // Both directions must agree. A body's masks cover all its colliders, so a pair that
        // passes may still hold children whose layers do not meet; childShapesCollide drops those.
        if (!(a->layers & b->mask) || !(b->layers & a->mask)) return false;
        return !(a->isBody && !a->hasSolids) && !(b->isBody && !b->hasSolids);
    }
};

// Children of compound shapes filter by their own layers.
bool childShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderEntry*>(s0 ? s0->getUserPointer() : nullptr);
    auto* b = static_cast<const ColliderEntry*>(s1 ? s1->getUserPointer() : nullptr);
    if (!a || !b || !a->collider) return true;
    // The matrix is reached through the entry because Bullet's callback is a plain function,
    // shared by all simulations.
    return a->sim->layersCollide(a->layer, b->layer);
}

}  // namespace

Simulation::Simulation(PhysicsWorld& owner, World& world) : owner_(owner), world_(world) {
    // These are globals of Bullet. Each simulation installs the same function, so having several
    // is no conflict.
    gCompoundChildShapePairCallback = childShapesCollide;
    gCompoundCompoundChildShapePairCallback = childShapesCollide;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    filter_ = std::make_unique<PairFilter>();
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Set while the world is still empty, so no pair is ever made without the filter.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    dynamics_->setGravity(toBt(owner_.gravity()));
    // Static objects get their bounds updated when they move, not at every step.
    dynamics_->setForceUpdateAllAabbs(false);
    pairs_ = std::make_unique<PairTests>(*config_);
}

// Takes Bullet's world apart from the users down: constraints refer to bodies, and the world holds
// plain pointers to bodies and collision objects, so each is taken out before its entry is freed.
Simulation::~Simulation() {
    pairs_.reset();  // its algorithms and manifolds before the pools they came from
    for (auto& j : joints_) dropConstraint(*j);
    for (auto& b : bodies_)
        if (b->body && b->inBullet) dynamics_->removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c->object && c->object->getBroadphaseHandle()) dynamics_->removeCollisionObject(c->object.get());
    joints_.clear();
    bodies_.clear();
    colliders_.clear();
}

bool Simulation::layersCollide(int a, int b) const { return owner_.layersCollide(a, b); }

BodyEntry* Simulation::body(uint64_t key) const {
    auto it = bodyByKey_.find(key);
    return it == bodyByKey_.end() ? nullptr : it->second;
}
ColliderEntry* Simulation::collider(uint64_t key) const {
    auto it = colliderByKey_.find(key);
    return it == colliderByKey_.end() ? nullptr : it->second;
}
JointEntry* Simulation::joint(uint64_t key) const {
    auto it = jointByKey_.find(key);
    return it == jointByKey_.end() ? nullptr : it->second;
}

// Registration ----------------------------------------------------------------------------------

uint64_t Simulation::addCollider(Collider& c) {
    auto e = std::make_unique<ColliderEntry>();
    e->key = newKey();
    e->sim = this;
    e->collider = &c;
    e->order = c.creationOrder();
    e->alwaysStatic = dynamic_cast<MeshCollider*>(&c) != nullptr;
    e->triggerFlag = c.isTrigger;
    e->layer = c.object().layer();
    e->centre = c.center;
    colliderByKey_[e->key] = e.get();
    pending_.push_back(e->key);
    // Moving the unique_ptr does not move the entry, so the pointer in the map stays valid.
    colliders_.push_back(std::move(e));
    return colliders_.back()->key;
}

// Each part goes before what it points to: the object leaves Bullet's world, then is freed, then
// its shape, then the mesh the shape reads. The emptied entry stays until compact(), since the
// last step's touches may still point at it.
void Simulation::removeCollider(uint64_t key) {
    ColliderEntry* e = collider(key);
    if (!e) return;
    unplace(*e);
    trees_.remove(*e);
    if (e->object && e->object->getBroadphaseHandle()) dynamics_->removeCollisionObject(e->object.get());
    e->object.reset();
    e->shape.reset();
    e->mesh.reset();
    e->dead = true;
    colliderByKey_.erase(key);
    needsCompaction_ = true;
}

// Keys are never reused, so whatever was recorded under the old key no longer finds this entry.
// The component must get the new key, or its later calls would miss.
void Simulation::rekey(ColliderEntry& e) {
    colliderByKey_.erase(e.key);
    e.key = newKey();
    colliderByKey_[e.key] = &e;
    if (Collider* c = e.collider.get()) c->physicsKey_ = e.key;
}

uint64_t Simulation::addJoint(SpringJoint& j) {
    auto e = std::make_unique<JointEntry>();
    e->key = newKey();
    e->joint = &j;
    e->connectedId = j.connectedBody.id();
    jointByKey_[e->key] = e.get();
    joints_.push_back(std::move(e));
    return joints_.back()->key;
}

void Simulation::removeJoint(uint64_t key) {
    JointEntry* j = joint(key);
    if (!j) return;
    dropConstraint(*j);
    j->dead = true;
    jointByKey_.erase(key);
    needsCompaction_ = true;
}

void Simulation::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(bodies_, [](auto& b) { return b->dead; });
    std::erase_if(colliders_, [](auto& c) { return c->dead; });
    std::erase_if(joints_, [](auto& j) { return j->dead; });
    // The write order holds plain pointers to body entries, some of which may just have been
    // freed.
    writeOrderDirty_ = true;
}

// Whole-world settings --------------------------------------------------------------------------

void Simulation::setGravity(glm::vec3 g) {
    dynamics_->setGravity(toBt(g));
    for (auto& b : bodies_)
        if (!b->dead) {
            b->massDirty = true;  // re-applies gravity with the settings
            applySettings(*b);
        }
}

void Simulation::refilterAll() {
    for (auto& c : colliders_)
        if (!c->dead && c->placed && c->object) {
            // The proxy's masks come first, because the refresh makes Bullet forget the object's
            // pairs and filter them again. Without it, pairs already in the list would keep the
            // old decision.
            updateFilter(*c);
            // Triggers are not in Bullet's world: the layer trees read the matrix at every step.
            if (c->object->getBroadphaseHandle()) dynamics_->refreshBroadphaseProxy(c->object.get());
        }
    for (auto& b : bodies_)
        if (!b->dead && b->inWorld) {
            // Done for parked kinematic bodies too, so their masks are right when they join
            // Bullet's world.
            updateFilter(*b);
            if (b->inBullet) dynamics_->refreshBroadphaseProxy(b->body.get());
        }
}

// The step ----------------------------------------------------------------------------------------

void Simulation::prepare() {
    if (pending_.empty()) return;
    // Taken out of the member first, so keys added during the sync wait in a fresh list instead of
    // changing the one being walked. A key whose collider has since been removed finds nothing and
    // is skipped.
    const auto keys = std::move(pending_);
    pending_.clear();
    for (uint64_t key : keys)
        if (ColliderEntry* e = collider(key); e && !e->dead) syncCollider(*e);
    rebuildDirtyBodies();
}

void Simulation::refreshCollider(uint64_t key) {
    if (ColliderEntry* e = collider(key)) {
        // Synced whether or not it is pending, and its body is rebuilt at once, so the change
        // counts before the next step.
        syncCollider(*e);
        rebuildDirtyBodies();
    }
}

void Simulation::step(float dt) {
    // Runs first because the touches of the last step hold entry pointers that are good only until
    // now.
    compact();
    ++stepCount_;
    syncBodies(dt);
    pending_.clear();  // every collider is synced now
    syncColliders();
    rebuildDirtyBodies();
    syncJoints();
    // Comes after the joints are synced, since a joint can also require a kinematic body in
    // Bullet's world.
    parkKinematics(dt);
    // With 0 substeps Bullet advances once by exactly dt, without splitting or saving up time.
    dynamics_->stepSimulation(dt, 0);
    writeBack();
    trees_.optimize();
    gatherContacts();
    // Last, because the hooks run game code, which may add or remove components; by now the poses
    // are written back and the contacts gathered.
    dispatchEvents();
}

}  // namespace eng::physics_detail

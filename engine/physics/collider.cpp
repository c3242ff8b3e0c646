/*
 * Turns collider fields into already scaled ShapeParams, and ties the enable and disable hooks to
 * the simulation's entry for the collider. physicsKey_ links the two sides: onEnable stores the
 * key that addCollider returns, onDisable clears it, and the setters that act at once reach the
 * entry through it, doing nothing more than storing the field while it is 0. Other edits wait
 * until the simulation calls shapeParams again and compares the result with what it built last.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"

namespace eng {

BW_REGISTER_COMPONENT(BoxCollider);
BW_REGISTER_COMPONENT(SphereCollider);
BW_REGISTER_COMPONENT(CapsuleCollider);
BW_REGISTER_COMPONENT(MeshCollider);

static uint64_t nextColliderOrder() {
    static uint64_t next = 0;
    return ++next;
}

Collider::Collider() : creationOrder_(nextColliderOrder()) {}

PhysicsWorld* Collider::physics() const { return object().world() ? world().module<PhysicsWorld>() : nullptr; }

void Collider::onEnable() {
    if (PhysicsWorld* p = physics()) physicsKey_ = p->sim().addCollider(*this);
}

void Collider::onDisable() {
    // The key is copied and cleared first, so the collider already counts as not added while the
    // two removal calls run.
    const uint64_t key = physicsKey_;
    physicsKey_ = 0;
    PhysicsWorld* p = physics();
    if (!p) return;
    if (auto* sim = p->simIfAny()) sim->removeCollider(key);
    p->colliderGoing(*this);
}

void Collider::setTrigger(bool trigger) {
    isTrigger = trigger;
    PhysicsWorld* p = physics();
    if (auto* sim = p && physicsKey_ ? p->simIfAny() : nullptr) sim->refreshCollider(physicsKey_);
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsWorld* p = physics();
    auto* sim = p && physicsKey_ ? p->simIfAny() : nullptr;
    if (!sim) return nullptr;
    sim->prepare();
    const auto* e = sim->collider(physicsKey_);
    return e && e->body ? e->body->rigidbody.get() : nullptr;
}

ShapeParams BoxCollider::shapeParams(glm::vec3 s) const {
    ShapeParams p;
    p.kind = ShapeParams::Kind::Box;
    p.halfExtents = glm::abs(size) * 0.5f * s;
    return p;
}

ShapeParams SphereCollider::shapeParams(glm::vec3 s) const {
    ShapeParams p;
    p.kind = ShapeParams::Kind::Sphere;
    p.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return p;
}

void SphereCollider::setRadius(float r) {
    radius = r;
    PhysicsWorld* p = physics();
    if (auto* sim = p && physicsKey_ ? p->simIfAny() : nullptr) sim->refreshCollider(physicsKey_);
}

ShapeParams CapsuleCollider::shapeParams(glm::vec3 s) const {
    ShapeParams p;
    p.kind = ShapeParams::Kind::Capsule;
    p.axis = std::clamp(direction, 0, 2);
    const float along = s[p.axis];
    // With direction 1, radius 0.5, height 2 and scale (1, 3, 2), across is 2 and the radius 1, so
    // the cylinder is 2 * 3 - 2 = 4. A height shorter than the two caps gives 0.
    const float across = std::max(s[(p.axis + 1) % 3], s[(p.axis + 2) % 3]);
    p.radius = std::abs(radius) * across;
    p.cylinder = std::max(std::abs(height) * along - 2.f * p.radius, 0.f);
    return p;
}

void MeshCollider::setMesh(std::vector<glm::vec3> v, std::vector<int> i) {
    vertices = std::move(v);
    indices = std::move(i);
    // The revision is part of ShapeParams, so new lists of the same sizes still compare as a
    // change.
    ++meshRevision_;
}

ShapeParams MeshCollider::shapeParams(glm::vec3 s) const {
    ShapeParams p;
    p.kind = ShapeParams::Kind::Mesh;
    p.scale = s;
    p.meshRevision = meshRevision_;
    p.meshSize = (vertices.size() << 32) ^ indices.size();
    return p;
}

}  // namespace eng

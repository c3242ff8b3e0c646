// Colliders in the Bullet world: which body they belong to, their shapes, poses and filters.
#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/vector_relational.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"

namespace eng::physics_detail {

namespace {

Pose worldPose(const Collider& c) {
    const Transform& t = c.transform();
    return {t.transformPoint(c.center), t.rotation()};
}

// The collider's pose in its body's frame (the body object's origin, unscaled).
Pose localPose(const Collider& c, const Object& bodyObject) {
    const Transform& bt = bodyObject.transform();
    const glm::quat inv = glm::inverse(bt.rotation());
    const Transform& t = c.transform();
    // On the body's own object the rotation is exactly the identity, not a product with rounding
    // noise. transformPoint has already applied the scale to center, so the offset is in world
    // units along the body's axes.
    if (&c.object() == &bodyObject) return {inv * (t.transformPoint(c.center) - t.position()), glm::quat(1, 0, 0, 0)};
    return {inv * (t.transformPoint(c.center) - bt.position()), glm::normalize(inv * t.rotation())};
}

// Colliders on one object share this id. The top bit marks it as made from a handle: index 5 with
// generation 2 gives 0x8000000500000002.
uint64_t staticOwner(const Object& o) {
    const HandleId h = o.handle();
    return (uint64_t(1) << 63) | (uint64_t(h.index) << 32) | h.generation;
}

// Returns an empty string for a usable mesh, otherwise the first problem found. buildShape relies
// on this check before it indexes the vertex list.
std::string meshProblem(const MeshCollider& m) {
    const size_t n = m.indices.size();
    if (n == 0) return "it has no triangles";
    if (n % 3 != 0) return "its index count " + std::to_string(n) + " is not a multiple of 3";
    for (size_t i = 0; i < n; ++i)
        if (m.indices[i] < 0 || static_cast<size_t>(m.indices[i]) >= m.vertices.size())
            return "index " + std::to_string(i) + " (" + std::to_string(m.indices[i]) + ") is outside its " +
                   std::to_string(m.vertices.size()) + " vertices";
    return {};
}

}  // namespace

BodyEntry* Simulation::findBody(const Object& o) const {
    // The search starts at the object itself. A Rigidbody with no key or no entry is passed over
    // and the walk goes on upwards, so the collider can join a body further up.
    for (const Object* p = &o; p; p = p->parent())
        if (Rigidbody* rb = p->getComponent<Rigidbody>(); rb && rb->physicsKey_)
            if (BodyEntry* b = body(rb->physicsKey_)) return b;
    return nullptr;
}

ColliderEntry* Simulation::colliderAt(const btCollisionObject* object, int childIndex) const {
    const Proxy* p = proxyOf(object);
    if (!p) return nullptr;
    if (!p->isBody) return const_cast<ColliderEntry*>(static_cast<const ColliderEntry*>(p));
    const auto* b = static_cast<const BodyEntry*>(p);
    const btCollisionShape* s = b->body->getCollisionShape();
    // The child index only matters for a compound. A body with a single collider uses that
    // collider's shape directly, and either way the shape's user pointer, set in buildShape, leads
    // back to the entry.
    if (s == b->compound.get()) {
        if (childIndex < 0 || childIndex >= b->compound->getNumChildShapes()) return nullptr;
        s = b->compound->getChildShape(childIndex);
    }
    return static_cast<ColliderEntry*>(s->getUserPointer());
}

void Simulation::resolveColliders() {
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (!colliders_[i]->dead) resolve(*colliders_[i]);
}

// Decides whether gatherContacts runs its own pair tests. Kinematic bodies with solids count too,
// because their contacts with static or other kinematic colliders are taken from those tests and
// not from the manifolds.
void Simulation::updateSensorFlag() {
    hasSensors_ = false;
    for (auto& c : colliders_)
        if (!c->dead && c->placed && c->triggerFlag) {
            hasSensors_ = true;
            return;
        }
    for (auto& b : bodies_)
        if (!b->dead && b->inWorld && b->hasSolids && b->kind == Kind::Kinematic) {
            hasSensors_ = true;
            return;
        }
}

// Brings one entry in line with its component. A change of trigger flag, shape or body takes the
// entry out of the world first, and the last step puts it back. An entry that stayed placed only
// gets its pose updated.
void Simulation::resolve(ColliderEntry& e) {
    Collider* c = e.collider.get();
    if (!c || !c->isActiveAndEnabled()) {  // gone without its disable hook
        if (c) c->physicsKey_ = 0;
        removeCollider(e.key);
        return;
    }
    const Object& o = c->object();
    if (c->isTrigger != e.triggerFlag) {
        unplace(e);
        e.triggerFlag = c->isTrigger;
        rekey(e);
    }
    // A turning parent wobbles the world scale in its last bits; that must not rebuild the shape.
    const glm::vec3 scale = glm::abs(o.transform().lossyScale());
    // The stored scale is replaced only when an axis moves by more than the tolerance, for example
    // 3e-5 at a scale of 2. shapeParams then gets identical input, so the exact comparison below
    // holds.
    if (!e.hasParams || glm::any(glm::greaterThan(glm::abs(scale - e.scale), 1e-5f * (glm::vec3(1.f) + e.scale))))
        e.scale = scale;
    const ShapeParams params = c->shapeParams(e.scale);
    if (!e.hasParams || !(params == e.params)) {
        // This must come before buildShape, which frees the old shape while a body or collision
        // object could still point to it.
        unplace(e);
        buildShape(e, params, *c);
    }
    BodyEntry* above = findBody(o);
    // An always static collider never joins the body above it, but remembers that body's key in
    // bodyAbove so that updateFilter can name it as owner.
    BodyEntry* want = e.alwaysStatic ? nullptr : above;
    if (e.placed && e.body != want) unplace(e);
    if (const uint64_t key = e.alwaysStatic && above ? above->key : 0; key != e.bodyAbove) {
        e.bodyAbove = key;
        if (e.placed) {
            updateFilter(e);
            dynamics_->refreshBroadphaseProxy(e.object.get());
        }
    }
    if (o.layer() != e.layer) {
        e.layer = o.layer();
        if (e.placed && e.body && !e.triggerFlag) {
            e.body->shapeDirty = true;  // its filter is made from its colliders' layers
        } else if (e.placed) {
            updateFilter(e);
            dynamics_->refreshBroadphaseProxy(e.object.get());
        }
    }
    if (!e.placed) place(e, want);
    else updatePose(e);
}

bool Simulation::buildShape(ColliderEntry& e, const ShapeParams& p, Collider& c) {
    // The shape goes before the mesh because btBvhTriangleMeshShape reads the triangle data
    // through a pointer and keeps no copy.
    e.shape.reset();
    e.mesh.reset();
    // The parameters are stored even if the build fails below. A bad mesh is therefore reported
    // once and not on every resolve, until its parameters change.
    e.params = p;
    e.hasParams = true;
    switch (p.kind) {
    case ShapeParams::Kind::Box:
        // The small minimum keeps a zero size from making a degenerate shape.
        e.shape = std::make_unique<btBoxShape>(toBt(glm::max(p.halfExtents, glm::vec3(1e-4f))));
        break;
    case ShapeParams::Kind::Sphere:
        e.shape = std::make_unique<btSphereShape>(std::max(p.radius, 1e-4f));
        break;
    case ShapeParams::Kind::Capsule: {
        const float r = std::max(p.radius, 1e-4f), h = std::max(p.cylinder, 0.f);
        if (p.axis == 0) e.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (p.axis == 2) e.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else e.shape = std::make_unique<btCapsuleShape>(r, h);
        break;
    }
    case ShapeParams::Kind::Mesh: {
        auto* m = dynamic_cast<MeshCollider*>(&c);
        if (!m) return false;
        if (std::string problem = meshProblem(*m); !problem.empty()) {
            world_.reportError(c.object().path() + " MeshCollider",
                               std::invalid_argument(problem + "; the collider is left out"));
            return false;
        }
        auto mesh = std::make_unique<btTriangleMesh>(true, false);
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            auto v = [&](size_t k) { return toBt(m->vertices[static_cast<size_t>(m->indices[i + k])] * p.scale); };
            mesh->addTriangle(v(0), v(1), v(2), false);
        }
        e.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
        e.mesh = std::move(mesh);
        break;
    }
    }
    e.shape->setUserPointer(&e);
    return true;
}

// A solid with a body joins that body's list and has no collision object in the world. Triggers
// and static colliders get their own object. An entry whose build failed has no shape and stays
// unplaced.
void Simulation::place(ColliderEntry& e, BodyEntry* b) {
    if (!e.shape) return;
    Collider& c = *e.collider;
    if (b && !e.triggerFlag) {
        e.body = b;
        e.last = localPose(c, b->rigidbody->object());
        b->solids.push_back(&e);
        b->shapeDirty = true;
        e.placed = true;
        return;
    }
    if (!e.object) {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setUserPointer(static_cast<Proxy*>(&e));
    }
    e.object->setCollisionShape(e.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.triggerFlag) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    // Moved only by us, with an explicit bounds update.
    e.object->forceActivationState(ISLAND_SLEEPING);
    e.body = b;
    if (b) b->triggers.push_back(&e);
    // Filter and pose are set before the object is added, since adding it creates a broadphase
    // proxy from its current bounds. AllFilter on both sides keeps Bullet's own group test from
    // rejecting a pair.
    updateFilter(e);
    e.last = worldPose(c);
    e.object->setWorldTransform(toBt(e.last));
    dynamics_->addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    e.placed = true;
}

// Undoes place and does nothing when the entry isn't placed. The collision object is kept, so a
// later place can use it again.
void Simulation::unplace(ColliderEntry& e) {
    if (!e.placed) return;
    e.placed = false;
    BodyEntry* b = e.body;
    e.body = nullptr;
    if (b) {
        if (auto it = std::find(b->solids.begin(), b->solids.end(), &e); it != b->solids.end()) {
            b->solids.erase(it);
            // At once: the shape may be freed right after this.
            if (!b->dead) rebuildBody(*b);
            return;
        }
        std::erase(b->triggers, &e);
    }
    if (e.object && e.object->getBroadphaseHandle()) dynamics_->removeCollisionObject(e.object.get());
}

void Simulation::updatePose(ColliderEntry& e) {
    Collider* c = e.collider.get();
    if (!c || !e.placed) return;
    // A solid's pose is kept relative to its body, so moving the body alone changes nothing here.
    // Only a shift within the body, such as an edited center, gets past the comparison.
    if (e.body && !e.triggerFlag) {
        BodyEntry& b = *e.body;
        Rigidbody* rb = b.rigidbody.get();
        if (!rb) return;
        const Pose local = localPose(*c, rb->object());
        if (nearlySame(local, e.last)) return;
        e.last = local;
        if (b.body->getCollisionShape() != b.compound.get()) {
            b.shapeDirty = true;  // it no longer sits at the body's origin
            return;
        }
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
            if (b.compound->getChildShape(i) == e.shape.get()) {
                // The last argument makes the compound recompute its local bounds, which the
                // broadphase update below needs.
                b.compound->updateChildTransform(i, toBt(local), true);
                break;
            }
        if (b.inWorld) dynamics_->updateSingleAabb(b.body.get());
        return;
    }
    const Pose w = worldPose(*c);
    if (w == e.last) return;
    e.last = w;
    e.object->setWorldTransform(toBt(w));
    dynamics_->updateSingleAabb(e.object.get());
}

void Simulation::updateFilter(ColliderEntry& e) {
    e.isBody = false;
    e.trigger = e.triggerFlag;
    e.hasSolids = false;
    e.kind = e.body ? e.body->kind : Kind::Static;
    // The owner is the joined body, else the body above an always static collider, else the
    // collider's own object.
    e.owner = e.body ? e.body->key : e.bodyAbove ? e.bodyAbove : staticOwner(e.collider->object());
    e.layers = layerBit(e.layer);
    e.mask = owner_.collisionMaskOf(e.layer);
}

// A body has one proxy for all its solids, so its filter is the union of theirs. With solids on
// layers 1 and 3 it passes whatever either layer collides with, and addTouch tests the exact
// layers of each collider pair later.
void Simulation::updateFilter(BodyEntry& e) {
    e.layers = 0;
    e.mask = 0;
    for (ColliderEntry* c : e.solids) {
        e.layers |= layerBit(c->layer);
        e.mask |= owner_.collisionMaskOf(c->layer);
    }
}

}  // namespace eng::physics_detail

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

ComponentsSeen componentsOf(const Object& o) { return {o.handle(), o.componentsRevision()}; }

void Simulation::syncColliders() {
    solidListeners_.clear();
    // Each check waits mostly on memory: the component and the object of an entry a few places
    // ahead are fetched while this one is read.
    constexpr size_t kAhead = 4;
    auto prefetch = [](uintptr_t address) { __builtin_prefetch(reinterpret_cast<const void*>(address)); };
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (i + kAhead < colliders_.size()) {
            const ColliderEntry& next = *colliders_[i + kAhead];
            // Fewer than 64 bytes apart, so every line of the fields a check reads is fetched.
            for (uintptr_t offset : {0, 60, 119}) prefetch(next.colliderHint + offset);
            for (uintptr_t offset : {0, 60, 120, 180, 239}) prefetch(next.objectHint + offset);
        }
        ColliderEntry& e = *colliders_[i];
        if (e.dead) continue;
        syncCollider(e);
        if (!e.dead && e.placed && !e.triggerFlag && (e.listens & kHookCollisionEnter) &&
            (!e.body || e.body->kind != Kind::Dynamic))
            solidListeners_.push_back(&e);
    }
}

void Simulation::linkSubtree(const Object& o) {
    for (Collider* c : o.getComponentsInChildren<Collider>(true))
        if (ColliderEntry* e = c->physicsKey_ ? collider(c->physicsKey_) : nullptr) {
            e->linkDirty = true;
            pending_.push_back(e->key);
        }
}

void Simulation::refreshListeners(ColliderEntry& e, const Object& own) {
    // The revisions tell at a glance that neither object's components changed; the body's is the
    // one its sync read this step.
    const uint32_t ownNow = own.componentsRevision();
    const uint32_t bodyNow = e.link ? e.link->objectComponents : 0;
    if (e.listenersKnown && ownNow == e.ownComponents && bodyNow == e.bodyComponents) return;
    e.listenersKnown = true;
    e.ownComponents = ownNow;
    e.bodyComponents = bodyNow;
    const Rigidbody* rb = e.link ? e.link->rigidbody.get() : nullptr;
    const Object* bodyObject = rb && &rb->object() != &own ? &rb->object() : nullptr;
    e.ownSeen = componentsOf(own);
    e.bodySeen = bodyObject ? componentsOf(*bodyObject) : ComponentsSeen{};
    // Disabled components count: one enabled later must not see a touch begin in the middle.
    HookMask listens = 0;
    for (const auto& comp : own.components()) listens |= comp->overriddenHooks();
    if (bodyObject)
        for (const auto& comp : bodyObject->components()) listens |= comp->overriddenHooks();
    e.listens = listens;
}

void Simulation::syncCollider(ColliderEntry& e) {
    Collider* c = e.collider.get();
    if (!c || !c->isActiveAndEnabled()) {  // gone without its disable hook
        if (c) c->physicsKey_ = 0;
        removeCollider(e.key);
        return;
    }
    const Object& o = c->object();
    e.colliderHint = reinterpret_cast<uintptr_t>(c);
    e.objectHint = reinterpret_cast<uintptr_t>(&o);
    const Transform& t = o.transform();
    const uint32_t stamp = t.changeStamp();
    const bool moved = stamp != e.stamp;
    if (c->isTrigger != e.triggerFlag) {
        unplace(e);
        e.triggerFlag = c->isTrigger;
        rekey(e);
    }
    if (moved && t.lineageStamp() != e.lineage) {
        e.lineage = t.lineageStamp();
        e.linkDirty = true;
    }
    // The world scale is read again only when a scale in its chain changed; even then a turning
    // parent wobbles it in its last bits, which must not rebuild the shape.
    bool rescaled = false;
    if (!e.hasParams || (moved && t.scaleStamp() != e.scaleStamp)) {
        e.scaleStamp = t.scaleStamp();
        const glm::vec3 scale = glm::abs(t.lossyScale());
        if (!e.hasParams || glm::any(glm::greaterThan(glm::abs(scale - e.scale), 1e-5f * (glm::vec3(1.f) + e.scale)))) {
            e.scale = scale;
            rescaled = true;
        }
    }
    // Field edits (size, radius, centre) count from the next step.
    const ShapeParams params = c->shapeParams(e.scale);
    if (!e.hasParams || !(params == e.params)) {
        unplace(e);
        buildShape(e, params, *c);
    }
    if (e.linkDirty) {
        BodyEntry* above = findBody(o);
        e.link = e.alwaysStatic ? nullptr : above;
        e.linkDirty = false;
        e.listenersKnown = false;  // its body's object may be another now
        if (e.placed && e.body != e.link) unplace(e);
        if (const uint64_t key = e.alwaysStatic && above ? above->key : 0; key != e.bodyAbove) {
            e.bodyAbove = key;
            if (e.placed && e.object) {
                updateFilter(e);
                if (e.object->getBroadphaseHandle()) dynamics_->refreshBroadphaseProxy(e.object.get());
            }
        }
    }
    if (o.layer() != e.layer) {
        unplace(e);  // its filters and its tree follow the layer
        e.layer = o.layer();
    }
    bool reposed = rescaled;
    if (c->center != e.centre) {
        e.centre = c->center;
        reposed = true;
    }
    refreshListeners(e, o);
    if (!e.placed) place(e, e.link);
    else if (moved || reposed) updatePose(e, reposed);
    e.stamp = stamp;
}

bool Simulation::buildShape(ColliderEntry& e, const ShapeParams& p, Collider& c) {
    // Nothing may go on naming the old shape once it is freed.
    if (e.object) e.object->setCollisionShape(nullptr);
    e.shape.reset();
    e.mesh.reset();
    e.params = p;
    e.hasParams = true;
    switch (p.kind) {
    case ShapeParams::Kind::Box:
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

void Simulation::place(ColliderEntry& e, BodyEntry* b) {
    if (!e.shape) return;
    Collider& c = *e.collider;
    if (b && !e.triggerFlag) {
        e.body = b;
        e.last = localPose(c, b->rigidbody->object());
        b->solids.push_back(&e);
        b->shapeDirty = true;
        updateFilter(e);  // its owner: one body's colliders never pair
        e.placed = true;
        syncWorld(e);
        trees_.insert(e);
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
    updateFilter(e);
    e.placed = true;
    syncWorld(e);
    // Triggers stay out of Bullet's world: their pairs come from the layer trees.
    if (!e.triggerFlag)
        dynamics_->addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    trees_.insert(e);
}

void Simulation::unplace(ColliderEntry& e) {
    if (!e.placed) return;
    e.placed = false;
    trees_.remove(e);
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

void Simulation::syncWorld(ColliderEntry& e) {
    Collider* c = e.collider.get();
    if (!c || !e.shape) return;
    const Pose w = worldPose(*c);
    e.world = toBt(w);
    if (e.object) e.object->setWorldTransform(e.world);
    e.shape->getAabb(e.world, e.lo, e.hi);
    trees_.update(e);
    e.stamp = c->transform().changeStamp();
}

void Simulation::updatePose(ColliderEntry& e, bool reposed) {
    Collider* c = e.collider.get();
    if (!c || !e.placed) return;
    syncWorld(e);
    if (e.body && !e.triggerFlag) {
        BodyEntry& b = *e.body;
        Rigidbody* rb = b.rigidbody.get();
        if (!rb) return;
        // On the body's own object only its centre and scale place it in the body.
        if (&rb->object() == &c->object() && !reposed) return;
        const Pose local = localPose(*c, rb->object());
        if (nearlySame(local, e.last)) return;
        e.last = local;
        if (b.body->getCollisionShape() != b.compound.get()) {
            b.shapeDirty = true;  // it no longer sits at the body's origin
            return;
        }
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
            if (b.compound->getChildShape(i) == e.shape.get()) {
                b.compound->updateChildTransform(i, toBt(local), true);
                break;
            }
        if (b.inBullet) dynamics_->updateSingleAabb(b.body.get());
        return;
    }
    if (!e.triggerFlag && e.object && e.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(e.object.get());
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

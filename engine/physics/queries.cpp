// Sphere overlap and ray queries.
#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"

namespace eng::physics_detail {

namespace {

// The filter shared by both queries. It also asks the component itself, so a collider that is gone
// or switched off is refused even while its entry still exists.
bool accepts(const ColliderEntry* e, LayerMask mask, bool includeTriggers) {
    if (!e || e->dead || !(mask & layerBit(e->layer)) || (e->triggerFlag && !includeTriggers)) return false;
    const Collider* c = e->collider.get();
    return c && c->isActiveAndEnabled();
}

// Walks from the reported shape outwards through its parents and takes the first one whose user
// pointer is set, so a hit on an inner part still leads to the entry. Gives nullptr when no level
// has one.
const ColliderEntry* entryOfWrapper(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent)
        if (w->m_shape && w->m_shape->getUserPointer()) return static_cast<const ColliderEntry*>(w->m_shape->getUserPointer());
    return nullptr;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<const ColliderEntry*> found;
    // Turns off Bullet's own group and mask test, leaving the choice of layers and triggers to
    // accepts().
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports near misses within its contact margin. A positive distance is a gap:
        // 0.02 is dropped, while -0.1 is an overlap and is kept.
        if (cp.getDistance() > 0.f) return 0;
        // The probe can arrive on either side, so it is recognised by its object and not by its
        // position.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        if (const ColliderEntry* e = entryOfWrapper(other)) found.push_back(e);
        return 0;
    }
};

struct NearestRay : btCollisionWorld::RayResultCallback {
    const Simulation* sim = nullptr;
    LayerMask mask = kAllLayers;
    bool includeTriggers = false;
    const ColliderEntry* hit = nullptr;
    btVector3 normal;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A compound's child index comes as the triangle index (meshes never sit in compounds).
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderEntry* e = sim->colliderAt(r.m_collisionObject, child);
        // Returning the unchanged fraction for a refused hit keeps the ray at its length, so
        // colliders behind it are still found. If a trigger at 0.2 is refused, a wall at 0.5 is
        // taken and a later hit at 0.7 is ignored.
        if (!accepts(e, mask, includeTriggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = e;
        // A normal given in the object's local space is only rotated by the basis; the translation
        // must not touch a direction.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

std::vector<Collider*> Simulation::overlapSphere(glm::vec3 centre, float radius, LayerMask mask, bool includeTriggers) {
    prepare();
    // A zero or negative radius becomes a tiny sphere, so the query then acts much like a point
    // test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world; it lives on the stack for this one contactTest.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapCollector collect;
    collect.probe = &probe;
    dynamics_->contactTest(&probe, collect);
    std::vector<const ColliderEntry*> found;
    for (const ColliderEntry* e : collect.found)
        if (accepts(e, mask, includeTriggers)) found.push_back(e);
    // A collider appears once for each contact point, and unique() removes only neighbours, so the
    // sort has to come first. Entries with orders 3, 1, 3 become 1, 3.
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->order < b->order; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const ColliderEntry* e : found) out.push_back(e->collider.get());
    return out;
}

std::optional<RaycastHit> Simulation::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                              bool includeTriggers) {
    prepare();
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too, along with a zero direction and a
    // distance of zero or less.
    if (!(length > 1e-6f) || !(maxDistance > 0.f)) return std::nullopt;
    const glm::vec3 dir = direction / length;
    // The ray needs a finite end point, so an infinite distance is cut to 1e6.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
    NearestRay ray;
    ray.sim = this;
    ray.mask = mask;
    ray.includeTriggers = includeTriggers;
    dynamics_->rayTest(from, to, ray);
    if (!ray.hit) return std::nullopt;
    RaycastHit h;
    h.collider = ray.hit->collider.get();
    h.rigidbody = ray.hit->body ? ray.hit->body->rigidbody.get() : nullptr;
    // The fraction runs along from-to, whose length is reach: 0.25 of a reach of 40 is a distance
    // of 10.
    h.distance = ray.m_closestHitFraction * reach;
    h.point = origin + dir * h.distance;
    h.normal = glm::normalize(toGlm(ray.normal));
    return h;
}

}  // namespace eng::physics_detail

// Sphere overlap and ray queries, answered from the layer trees: only the layers of the mask are
// searched, triggers only when asked for.
#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"

namespace eng::physics_detail {

namespace {

// Tells whether a query may report this entry. The entry's own flags are checked first; the
// component is asked last, and a Ref that yields null counts as a refusal.
bool accepts(const ColliderEntry* e, LayerMask mask, bool includeTriggers) {
    if (!e || e->dead || !e->placed || !(mask & layerBit(e->layer)) || (e->triggerFlag && !includeTriggers)) return false;
    const Collider* c = e->collider.get();
    return c && c->isActiveAndEnabled();
}

// One instance serves a whole raycast: m_closestHitFraction shrinks with each nearer hit, so later
// colliders must beat it. The caller sets `current` before each test, because Bullet reports only
// its own object and not the entry.
struct NearestRay : btCollisionWorld::RayResultCallback {
    const ColliderEntry* current = nullptr;
    const ColliderEntry* hit = nullptr;
    btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // An equal fraction is refused, so of two colliders hit at the same distance the one
        // tested first stays.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = current;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : current->world.getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

std::vector<Collider*> Simulation::overlapSphere(glm::vec3 centre, float radius, LayerMask mask, bool includeTriggers) {
    prepare();
    // A zero or negative radius becomes 1e-4, so the probe always has some extent.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    const btTransform at(btQuaternion::getIdentity(), toBt(centre));
    probe.setWorldTransform(at);
    btVector3 lo, hi;
    sphere.getAabb(at, lo, hi);
    std::vector<ColliderEntry*> near;
    trees_.query(lo, hi, mask, includeTriggers, true, near);
    std::vector<const ColliderEntry*> found;
    // Cheap tests run before the exact shape test, which is made only for entries whose bounds
    // overlap those of the sphere.
    for (const ColliderEntry* e : near)
        if (accepts(e, mask, includeTriggers) && TestAabbAgainstAabb2(lo, hi, e->lo, e->hi) &&
            pairs_->touching({&probe, &sphere, &at}, viewOf(*e)))
            found.push_back(e);
    // Sorting fixes the order of the result and brings repeats of one entry together, as unique
    // drops only neighbours.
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
    std::vector<ColliderEntry*> near;
    trees_.ray(from, to, mask, includeTriggers, near);
    // Made-first first, so a tie goes the same way every run.
    std::sort(near.begin(), near.end(), [](auto* a, auto* b) { return a->order < b->order; });
    const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    NearestRay ray;
    for (const ColliderEntry* e : near) {
        const ColliderView v = viewOf(*e);
        if (!accepts(e, mask, includeTriggers) || !v.object || !v.shape) continue;
        ray.current = e;
        btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(v.object), v.shape, *v.world, ray);
    }
    if (!ray.hit) return std::nullopt;
    RaycastHit h;
    h.collider = ray.hit->collider.get();
    h.rigidbody = ray.hit->body ? ray.hit->body->rigidbody.get() : nullptr;
    // The fraction runs from 0 at the origin to 1 at `reach`. With direction (0, 0, 2) and
    // maxDistance 10, dir is (0, 0, 1), and a fraction of 0.25 gives 2.5 units.
    h.distance = ray.m_closestHitFraction * reach;
    h.point = origin + dir * h.distance;
    h.normal = glm::normalize(toGlm(ray.normal));
    return h;
}

}  // namespace eng::physics_detail

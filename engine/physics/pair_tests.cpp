/*
 * Decides whether two colliders touch, by plain geometry for simple shapes and by a Bullet
 * collision algorithm for the rest. test() serves pairs followed from step to step: it looks up
 * the algorithm kept under the two keys, makes or remakes it when needed, and lets run() refresh
 * its manifolds and pick a contact. sweep() belongs after a step's tests and takes the same step
 * number, since it drops each pair stamped with another one. touching() serves single checks,
 * tries the geometry first and frees its algorithm at once. Both paths share the dispatcher, and
 * manifolds_ as scratch space.
 */
#include "engine/physics/pair_tests.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/simulation.h"

namespace eng::physics_detail {

namespace {

// Overlap is a point at or inside the surfaces; Bullet also reports near misses.
constexpr float kTouchDistance = 0.f;

// Our pairs are chosen before they get here; Bullet's activation rules must not drop them (a
// static object and a trigger both count as asleep to Bullet).
struct AlwaysDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
};

// A sphere or a capsule: the points within `radius` of the segment p0..p1.
struct Swept {
    btVector3 p0, p1;
    btScalar radius;
};

// A sphere becomes a segment of zero length, which primitiveTouching recognises by p0 == p1.
std::optional<Swept> sweptOf(const ColliderView& v) {
    const btTransform& w = *v.world;
    switch (v.shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar r = static_cast<const btSphereShape*>(v.shape)->getRadius();
        return Swept{w.getOrigin(), w.getOrigin(), r};
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* c = static_cast<const btCapsuleShape*>(v.shape);
        // getHalfHeight leaves out the round caps: half height 1 and radius 0.5 give a segment 2
        // long inside a capsule 3 tall.
        const btVector3 half = w.getBasis().getColumn(c->getUpAxis()) * c->getHalfHeight();
        return Swept{w.getOrigin() - half, w.getOrigin() + half, c->getRadius()};
    }
    default: return std::nullopt;
    }
}

// Squared distance between the segments p0..p1 and q0..q1 (either may be a point).
btScalar segmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    // Compared with squared lengths, so a segment up to about 1e-6 long counts as a point. The
    // tests against it also keep the divisions by a, e and denom away from zero.
    constexpr btScalar kTiny = 1e-12f;
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            // The closest point between the two infinite lines, clamped to the first segment. For
            // parallel lines denom is near zero and many values of s are equally good, so 0 is
            // taken and t follows from it.
            s = denom > kTiny ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            t = (b * s + f) / e;
            // When t falls off the second segment it is pinned to that end and s is solved again
            // for it. With p from (0,0,0) to (2,0,0) and q from (3,1,0) to (3,3,0), s is clamped
            // from 1.5 to 1 and t comes out as -0.5; t becomes 0, s stays 1, and the squared
            // distance is 2.
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

bool boxTouchesSphere(const ColliderView& box, const btVector3& centre, btScalar radius) {
    const btVector3 half = static_cast<const btBoxShape*>(box.shape)->getHalfExtentsWithMargin();
    // In the box's own frame its faces line up with the axes, so clamping each coordinate gives
    // the nearest point. This relies on a world transform without scale, as invXform undoes only
    // rotation and translation.
    const btVector3 local = box.world->invXform(centre);
    btVector3 nearest = local;
    nearest.setMax(-half);
    nearest.setMin(half);
    // A centre inside the box is its own nearest point, so the distance is 0 and it touches. With
    // half extents of 1, a centre at (3,0,0) and radius 2, the nearest point is (1,0,0) and 4 <= 4
    // counts as touching.
    return (local - nearest).length2() <= radius * radius;
}

}  // namespace

std::optional<bool> primitiveTouching(const ColliderView& a, const ColliderView& b) {
    if (!a.shape || !b.shape || !a.world || !b.world) return std::nullopt;
    const std::optional<Swept> sa = sweptOf(a), sb = sweptOf(b);
    if (sa && sb) {
        const btScalar reach = sa->radius + sb->radius;
        return segmentDistance2(sa->p0, sa->p1, sb->p0, sb->p1) <= reach * reach;
    }
    const bool boxA = a.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool boxB = b.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    // Only a swept shape of zero length fits the sphere test; a box with a longer capsule falls
    // through to nullopt.
    if (boxA && sb && sb->p0 == sb->p1) return boxTouchesSphere(a, sb->p0, sb->radius);
    if (boxB && sa && sa->p0 == sa->p1) return boxTouchesSphere(b, sa->p0, sa->radius);
    return std::nullopt;
}

ColliderView viewOf(const ColliderEntry& e) {
    // A solid part of a body is tested as that body; its own collision object (kept from a time
    // it stood alone or was a trigger) may still name a shape since rebuilt.
    const bool partOfBody = e.body && !e.triggerFlag;
    const btCollisionObject* o = partOfBody ? e.body->body.get() : e.object.get();
    // The shape is the collider's own even when the object is the whole body, so only this part is
    // tested.
    return {o, e.shape.get(), &e.world};
}

PairTests::PairTests(btCollisionConfiguration& config) : dispatcher_(std::make_unique<AlwaysDispatcher>(&config)) {}

PairTests::~PairTests() {
    // Runs before the members are destroyed, while the dispatcher that owns the algorithms' memory
    // still exists.
    for (auto& [key, kept] : pairs_) free(kept.algorithm);
}

void PairTests::free(btCollisionAlgorithm* a) {
    if (!a) return;
    // The algorithm was built in memory handed out by the dispatcher, so destruction and release
    // are separate steps, in this order.
    a->~btCollisionAlgorithm();
    dispatcher_->freeCollisionAlgorithm(a);
}

std::optional<PairTests::Contact> PairTests::run(btCollisionAlgorithm& algorithm, const btCollisionObjectWrapper& a,
                                                 const btCollisionObjectWrapper& b) {
    // Only this step's points count: points kept from earlier steps end a touch steps late.
    manifolds_.resize(0);
    algorithm.getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) manifolds_[i]->clearManifold();
    btManifoldResult result(&a, &b);
    algorithm.processCollision(&a, &b, info_, &result);
    // Gathered a second time because processCollision may create manifolds, as it does for the
    // children of a compound shape.
    manifolds_.resize(0);
    algorithm.getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) {
        const btPersistentManifold& m = *manifolds_[i];
        for (int k = 0; k < m.getNumContacts(); ++k) {
            const btManifoldPoint& p = m.getContactPoint(k);
            if (p.getDistance() > kTouchDistance) continue;
            // The normal points at the manifold's first body.
            const btVector3 n = m.getBody0() == a.getCollisionObject() ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
            return Contact{toGlm(p.getPositionWorldOnB()), toGlm(n)};
        }
    }
    return std::nullopt;
}

std::optional<PairTests::Contact> PairTests::test(const ColliderEntry& a, const ColliderEntry& b, uint64_t step) {
    const ColliderView va = viewOf(a), vb = viewOf(b);
    if (!va.object || !vb.object || !va.shape || !vb.shape) return std::nullopt;
    const btCollisionObjectWrapper wa(nullptr, va.shape, va.object, *va.world, -1, -1);
    const btCollisionObjectWrapper wb(nullptr, vb.shape, vb.object, *vb.world, -1, -1);
    // The key is ordered: (a, b) and (b, a) would be two entries, so a caller should keep one
    // order for a pair. A new pair starts here with a null algorithm.
    Kept& kept = pairs_[{a.key, b.key}];
    if (kept.algorithm && (kept.shapeA != va.shape || kept.shapeB != vb.shape || kept.objectA != va.object ||
                           kept.objectB != vb.object)) {
        free(kept.algorithm);  // made for shapes or objects that were rebuilt since
        kept.algorithm = nullptr;
    }
    if (!kept.algorithm) {
        kept.algorithm = dispatcher_->findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        kept.shapeA = va.shape;
        kept.shapeB = vb.shape;
        kept.objectA = va.object;
        kept.objectB = vb.object;
    }
    // Stamped whether or not the shapes touch, so a pair that is tested but apart keeps its
    // algorithm through sweep().
    kept.step = step;
    return kept.algorithm ? run(*kept.algorithm, wa, wb) : std::nullopt;
}

void PairTests::sweep(uint64_t step) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.step == step) {
            ++it;
            continue;
        }
        free(it->second.algorithm);
        // erase returns the next entry, so the iterator must not be advanced again here.
        it = pairs_.erase(it);
    }
}

bool PairTests::touching(const ColliderView& a, const ColliderView& b) {
    if (!a.object || !b.object || !a.shape || !b.shape) return false;
    if (const std::optional<bool> plain = primitiveTouching(a, b)) return *plain;
    const btCollisionObjectWrapper wa(nullptr, a.shape, a.object, *a.world, -1, -1);
    const btCollisionObjectWrapper wb(nullptr, b.shape, b.object, *b.world, -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher_->findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return false;
    const bool hit = run(*algorithm, wa, wb).has_value();
    free(algorithm);
    return hit;
}

}  // namespace eng::physics_detail

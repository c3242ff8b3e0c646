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

}  // namespace

ColliderView viewOf(const ColliderEntry& e) {
    // A solid part of a body is tested as that body; its own collision object (kept from a time
    // it stood alone or was a trigger) may still name a shape since rebuilt.
    const bool partOfBody = e.body && !e.triggerFlag;
    const btCollisionObject* o = partOfBody ? e.body->body.get() : e.object.get();
    return {o, e.shape.get(), &e.world};
}

PairTests::PairTests(btCollisionConfiguration& config) : dispatcher_(std::make_unique<AlwaysDispatcher>(&config)) {}

PairTests::~PairTests() {
    for (auto& [key, kept] : pairs_) free(kept.algorithm);
}

void PairTests::free(btCollisionAlgorithm* a) {
    if (!a) return;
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
        it = pairs_.erase(it);
    }
}

bool PairTests::touching(const ColliderView& a, const ColliderView& b) {
    if (!a.object || !b.object || !a.shape || !b.shape) return false;
    const btCollisionObjectWrapper wa(nullptr, a.shape, a.object, *a.world, -1, -1);
    const btCollisionObjectWrapper wb(nullptr, b.shape, b.object, *b.world, -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher_->findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return false;
    const bool hit = run(*algorithm, wa, wb).has_value();
    free(algorithm);
    return hit;
}

}  // namespace eng::physics_detail

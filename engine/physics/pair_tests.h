#pragma once
// Internal to engine/physics: narrow-phase tests of collider pairs that Bullet's own pipeline does
// not make (triggers, solids without a dynamic side) and of query probes. A pair's collision
// algorithm and manifold are kept from step to step while the pair's bounds keep overlapping.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

namespace eng::physics_detail {

struct ColliderEntry;

// What a collider looks like to a narrow-phase test: its own shape at its world pose.
struct ColliderView {
    const btCollisionObject* object;
    const btCollisionShape* shape;
    const btTransform* world;
};
ColliderView viewOf(const ColliderEntry& e);

// Whether two shapes touch (a point at or inside both surfaces), answered as plain geometry for
// spheres and capsules with each other and a box with a sphere; nullopt for any other pair, which
// takes Bullet's narrow phase.
std::optional<bool> primitiveTouching(const ColliderView& a, const ColliderView& b);

class PairTests {
public:
    explicit PairTests(btCollisionConfiguration& config);
    ~PairTests();
    PairTests(const PairTests&) = delete;
    PairTests& operator=(const PairTests&) = delete;

    struct Contact {
        glm::vec3 point{0.f};
        glm::vec3 normalTowardsA{0.f};
    };
    // Touching (a point at or inside the surfaces) as they stand now; `step` marks the pair as used.
    std::optional<Contact> test(const ColliderEntry& a, const ColliderEntry& b, uint64_t step);
    // Frees the algorithms of the pairs that were not tested in `step`.
    void sweep(uint64_t step);
    // A one-off test (queries, rare checks); nothing is kept.
    bool touching(const ColliderView& a, const ColliderView& b);

private:
    struct Kept {
        btCollisionAlgorithm* algorithm = nullptr;
        const btCollisionShape* shapeA = nullptr;
        const btCollisionShape* shapeB = nullptr;
        const btCollisionObject* objectA = nullptr;
        const btCollisionObject* objectB = nullptr;
        uint64_t step = 0;
    };
    struct KeyHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& k) const { return k.first * 0x9E3779B97F4A7C15ull ^ k.second; }
    };
    void free(btCollisionAlgorithm* a);
    std::optional<Contact> run(btCollisionAlgorithm& algorithm, const btCollisionObjectWrapper& a,
                               const btCollisionObjectWrapper& b);

    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btDispatcherInfo info_;
    btManifoldArray manifolds_;
    std::unordered_map<std::pair<uint64_t, uint64_t>, Kept, KeyHash> pairs_;
};

}  // namespace eng::physics_detail

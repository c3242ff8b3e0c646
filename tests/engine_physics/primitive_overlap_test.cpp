// The plain-geometry overlap of spheres, capsules and boxes that trigger pairs and sphere queries
// use in place of Bullet's narrow phase: it must agree with Bullet's own answer.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/pair_tests.h"

namespace {

using eng::physics_detail::ColliderView;

struct Placed {
    std::unique_ptr<btCollisionShape> shape;
    btTransform world;
    btCollisionObject object;
    Placed(btCollisionShape* s, glm::vec3 at, glm::quat turn = glm::quat(1, 0, 0, 0))
        : shape(s), world(btQuaternion(turn.x, turn.y, turn.z, turn.w), btVector3(at.x, at.y, at.z)) {
        object.setCollisionShape(shape.get());
        object.setWorldTransform(world);
    }
    ColliderView view() const { return {&object, shape.get(), &world}; }
};

btCollisionShape* sphere(float r) { return new btSphereShape(r); }
btCollisionShape* capsuleY(float r, float cylinder) { return new btCapsuleShape(r, cylinder); }
btCollisionShape* capsuleZ(float r, float cylinder) { return new btCapsuleShapeZ(r, cylinder); }
btCollisionShape* cube(float half) { return new btBoxShape(btVector3(half, half, half)); }

// Bullet's own answer: a contact point at or inside both surfaces.
bool bulletTouching(const Placed& a, const Placed& b) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    struct Touch : btCollisionWorld::ContactResultCallback {
        bool hit = false;
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                                 int) override {
            hit = hit || p.getDistance() <= 0.f;
            return 0;
        }
    } touch;
    world.contactPairTest(const_cast<btCollisionObject*>(&a.object), const_cast<btCollisionObject*>(&b.object), touch);
    return touch.hit;
}

struct Case {
    std::string name;
    std::function<btCollisionShape*()> a, b;
    glm::vec3 bAt;
    glm::quat bTurn;
    bool touching;
};

const glm::quat kNone(1, 0, 0, 0);
const glm::quat kQuarterZ = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
const glm::quat kEighthY = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));

TEST(PrimitiveOverlap, AgreesWithBulletsNarrowPhaseAndFallsBackForOtherShapes) {
    const std::vector<Case> cases = {
        {"spheres overlapping", [] { return sphere(1); }, [] { return sphere(0.5f); }, {1.4f, 0, 0}, kNone, true},
        {"spheres apart", [] { return sphere(1); }, [] { return sphere(0.5f); }, {1.6f, 0, 0}, kNone, false},
        // Beside the cylinder part, then beyond the cap along the axis, where a sphere test of the
        // capsule's centre would answer wrongly both times.
        {"sphere at the capsule's side", [] { return capsuleY(0.4f, 2); }, [] { return sphere(0.3f); }, {0.65f, 0.9f, 0}, kNone, true},
        {"sphere past the capsule's cap", [] { return capsuleY(0.4f, 2); }, [] { return sphere(0.3f); }, {0, 1.75f, 0}, kNone, false},
        {"sphere on the capsule's cap", [] { return capsuleY(0.4f, 2); }, [] { return sphere(0.3f); }, {0, 1.65f, 0}, kNone, true},
        {"capsules crossed", [] { return capsuleY(0.3f, 2); }, [] { return capsuleZ(0.3f, 2); }, {0.55f, 0.5f, 0.5f}, kNone, true},
        {"capsules parallel apart", [] { return capsuleY(0.3f, 2); }, [] { return capsuleY(0.3f, 2); }, {0.65f, 0.3f, 0}, kNone, false},
        {"capsule turned end to end", [] { return capsuleY(0.3f, 2); }, [] { return capsuleY(0.3f, 2); }, {1.55f, 1.f, 0}, kQuarterZ, true},
        // A sphere off the box's corner: inside the box's bounds, outside the box.
        {"sphere off the box's corner", [] { return cube(1); }, [] { return sphere(0.5f); }, {1.35f, 1.35f, 1.35f}, kNone, false},
        {"sphere on the box's face", [] { return cube(1); }, [] { return sphere(0.5f); }, {1.45f, 0.5f, -0.5f}, kNone, true},
        {"sphere beside a turned box", [] { return sphere(0.3f); }, [] { return cube(1); }, {1.55f, 0, 0}, kEighthY, true},
    };
    for (const Case& c : cases) {
        const Placed a(c.a(), {0, 0, 0}), b(c.b(), c.bAt, c.bTurn);
        const std::optional<bool> plain = eng::physics_detail::primitiveTouching(a.view(), b.view());
        ASSERT_TRUE(plain.has_value()) << c.name;
        EXPECT_EQ(*plain, c.touching) << c.name;
        EXPECT_EQ(bulletTouching(a, b), c.touching) << c.name;
        // Both orders give the same answer.
        EXPECT_EQ(eng::physics_detail::primitiveTouching(b.view(), a.view()), plain) << c.name;
    }

    // A box against a box or a capsule goes to Bullet.
    const Placed box(cube(1), {0, 0, 0}), other(cube(1), {1.5f, 0, 0}), capsule(capsuleY(0.3f, 1), {1.2f, 0, 0});
    EXPECT_FALSE(eng::physics_detail::primitiveTouching(box.view(), other.view()).has_value());
    EXPECT_FALSE(eng::physics_detail::primitiveTouching(capsule.view(), box.view()).has_value());
}

}  // namespace

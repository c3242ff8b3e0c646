// Sphere overlap and ray casts: masks, the trigger flag, one result per collider, stable order.
#include "physics_fixture.h"

using namespace physics_test;

namespace {

struct QueryTest : PhysicsFixture {
    QueryTest() {
        // Made in this order, placed out of it.
        on(box("East", {2, 0, 0}, {1, 1, 1}), 3);
        on(box("West", {-2, 0, 0}, {1, 1, 1}), 4);
        on(box("Trigger", {0, 0, 2}, {1, 1, 1}, Body::Static, true), 3);
        on(box("Far", {0, 0, 9}, {1, 1, 1}), 3);
        // One dynamic body with two colliders.
        rig = object("Rig", {0, 0, -2});
        body(rig, Body::Dynamic);
        rig->addComponent<eng::BoxCollider>();
        on(object("Arm", {0.5f, 0, -2}, rig), 5)->addComponent<eng::SphereCollider>()->radius = 0.3f;
    }
    eng::Object* on(eng::Object* o, int layer) {
        o->setLayer(layer);
        return o;
    }
    eng::Object* rig;
};

TEST_F(QueryTest, OverlapSphereListsEachColliderOnceInCreationOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 2.f)), (V{"East", "West", "Rig", "Arm"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 2.f, eng::kAllLayers, true)), (V{"East", "West", "Trigger", "Rig", "Arm"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 2.f, eng::layerBit(3), true)), (V{"East", "Trigger"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 2.f, eng::layerBit(4) | eng::layerBit(5))), (V{"West", "Arm"}));
    EXPECT_TRUE(physics.overlapSphere({0, 0, 0}, 1.4f).empty());
    // A switched-off collider is not found.
    scene.find("West")->getComponent<eng::Collider>()->setEnabled(false);
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 2.f, eng::layerBit(4))), V{});
}

TEST_F(QueryTest, RaycastFindsTheNearestMatchingCollider) {
    auto hit = physics.raycast({-10, 0, 0}, {2, 0, 0}, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "West");
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, -2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
    EXPECT_EQ(hit->rigidbody, nullptr);
    hit = physics.raycast({-10, 0, 0}, {1, 0, 0}, 100.f, ~eng::layerBit(4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "East");
    EXPECT_FALSE(physics.raycast({-10, 0, 0}, {1, 0, 0}, 5.f));  // too short
    // Along z: the trigger only when asked; the rig's child collider with the rig's body.
    EXPECT_EQ(physics.raycast({0, 0, 10}, {0, 0, -1}, 20.f, eng::layerBit(3))->collider->object().name(), "Far");
    EXPECT_EQ(physics.raycast({0, 0, 5}, {0, 0, -1}, 20.f, eng::kAllLayers, true)->collider->object().name(), "Trigger");
    hit = physics.raycast({0.5f, 0, -10}, {0, 0, 1}, 20.f, eng::layerBit(5));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Arm");
    EXPECT_EQ(hit->rigidbody, rig->getComponent<eng::Rigidbody>());
}

}  // namespace

// Colliders: belonging to bodies, delivery to both objects, scale, run-time size, meshes.
#include "physics_fixture.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsFixture, ChildCollidersJoinTheNearestBodyAndCallbacksReachBothObjects) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Body::Static, true);
    eng::Object* hero = object("Hero", {0, 5, 0});
    auto* heroBody = body(hero, Body::Kinematic);
    hero->addComponent<eng::CapsuleCollider>();
    eng::Object* sword = object("Sword", {1, 5, 0}, hero);
    auto* blade = sword->addComponent<eng::BoxCollider>();
    blade->isTrigger = true;
    eng::Object* pet = object("Pet", {-3, 5, 0}, hero);  // a body of its own: not the hero's
    auto* petBody = body(pet, Body::Kinematic);
    pet->addComponent<eng::SphereCollider>();
    Recorder& heroRec = recorder(hero);
    Recorder& swordRec = recorder(sword);
    Recorder& zoneRec = recorder(zone);
    steps(1);
    EXPECT_EQ(blade->attachedRigidbody(), heroBody);
    EXPECT_EQ(pet->getComponent<eng::Collider>()->attachedRigidbody(), petBody);
    EXPECT_EQ(zone->getComponent<eng::Collider>()->attachedRigidbody(), nullptr);

    // Only the sword's trigger reaches the zone: the hero's body moves and its child follows.
    heroBody->movePosition({-2.4f, 0, 0});
    steps(1);
    EXPECT_EQ(zoneRec.lines, (std::vector<std::string>{"enter:Sword", "stay:Sword"}));
    EXPECT_EQ(swordRec.lines, (std::vector<std::string>{"enter:Zone", "stay:Zone"}));
    EXPECT_EQ(heroRec.lines, swordRec.lines);  // the body's object hears its child's callbacks

    // On the body's own object the callbacks come once.
    heroBody->movePosition({0, 0, 0});
    swordRec.lines.clear();
    heroRec.lines.clear();
    steps(1);
    EXPECT_EQ(heroRec.lines, (std::vector<std::string>{"enter:Zone", "stay:Zone", "stay:Zone"}));  // capsule, capsule, sword
    EXPECT_EQ(swordRec.lines, (std::vector<std::string>{"stay:Zone"}));
}

TEST_F(PhysicsFixture, ObjectScaleAndRunTimeRadiusResizeShapes) {
    eng::Object* crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    crate->transform().setLocalScale({2, 2, 2});
    eng::Object* ball = sphere("Ball", {10, 0, 0}, 0.5f);
    auto* sc = ball->getComponent<eng::SphereCollider>();
    EXPECT_EQ(names(physics.overlapSphere({0.9f, 0, 0}, 0.05f)), (std::vector<std::string>{"Crate"}));
    EXPECT_TRUE(physics.overlapSphere({11.5f, 0, 0}, 0.05f).empty());
    sc->setRadius(2);
    EXPECT_EQ(names(physics.overlapSphere({11.5f, 0, 0}, 0.05f)), (std::vector<std::string>{"Ball"}));
    // A plain field edit counts from the next step.
    sc->radius = 0.5f;
    steps(1);
    EXPECT_TRUE(physics.overlapSphere({11.5f, 0, 0}, 0.05f).empty());
}

TEST_F(PhysicsFixture, MeshColliderHoldsBodiesAndBadMeshesAreReported) {
    eng::Object* ground = object("Ground", {0, 0, 0});
    auto* mesh = ground->addComponent<eng::MeshCollider>();
    mesh->setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    eng::Object* ball = sphere("Ball", {0, 1, 0}, 0.5f, Body::Dynamic, false, true);
    steps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);

    eng::Object* broken = object("Broken", {20, 0, 0});
    auto* bad = broken->addComponent<eng::MeshCollider>();
    bad->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    steps(2);
    EXPECT_EQ(tw->errorCount(), 1);  // once, not every step
    ASSERT_FALSE(tw.logLines().empty());
    EXPECT_NE(tw.logLines().back().find("Broken"), std::string::npos);
    EXPECT_NE(tw.logLines().back().find("index 2 (7)"), std::string::npos);
}

TEST_F(PhysicsFixture, EachChildOfACompoundBodyFiltersByItsOwnLayer) {
    physics.setLayerCollision(10, 11, false);
    eng::Object* floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    floor->setLayer(11);
    // A body whose lower box ignores the floor's layer and whose upper box does not.
    eng::Object* rig = object("Rig", {0, 1, 0});
    body(rig, Body::Dynamic, true)->freezeRotationX = true;
    eng::Object* low = object("Low", {0, 1, 0}, rig);
    low->addComponent<eng::BoxCollider>();
    low->setLayer(10);
    eng::Object* high = object("High", {0, 2, 0}, rig);
    high->addComponent<eng::BoxCollider>();
    steps(150);
    // Low sank into the floor; High rests on it.
    EXPECT_NEAR(high->transform().position().y, 0.5f, 0.05f);
}

}  // namespace

// The layer collision matrix, layer names and layer changes at run time.
#include <fstream>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsFixture, LayerMatrixFiltersCollisionsAndTriggersAndFollowsLayerChanges) {
    physics.setLayerCollision(9, 10, false);
    EXPECT_FALSE(physics.layersCollide(10, 9));
    EXPECT_TRUE(physics.layersCollide(9, 9));
    eng::Object* floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    floor->setLayer(10);
    eng::Object* zone = box("Zone", {5, 0, 0}, {1, 1, 1}, Body::Static, true);
    zone->setLayer(10);
    eng::Object* ball = sphere("Ball", {0, 0.5f, 0}, 0.5f, Body::Dynamic, false, true);
    eng::Object* ghost = box("Ghost", {5, 0, 0}, {1, 1, 1}, Body::Kinematic);
    ghost->setLayer(9);
    steps(30);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);  // resting on the floor
    EXPECT_TRUE(recorder(zone).lines.empty());                 // the ghost's layer ignores the zone's

    ball->setLayer(9);
    ghost->setLayer(0);
    steps(30);
    EXPECT_LT(ball->transform().position().y, -1.f);  // fell through
    EXPECT_EQ(recorder(zone).count("enter:Ghost"), 1);
    ghost->setLayer(9);
    steps(1);
    EXPECT_EQ(recorder(zone).count("exit:Ghost"), 1);  // filtered out again: a real exit
}

TEST(PhysicsLayers, NamedLayersComeFromTheProjectFile) {
    testing_support::TempDir content;
    std::ofstream(content.path() / "project.json") << R"({"layers": {"8": "Enemy", "9": "Player"}})";
    testing_support::TestWorld tw(1, content.path());
    tw.scene();
    auto& physics = *tw->module<eng::PhysicsWorld>();
    physics.setLayerCollision("Enemy", "Player", false);
    EXPECT_FALSE(physics.layersCollide(8, 9));
    EXPECT_TRUE(physics.layersCollide(8, 8));
    EXPECT_EQ(physics.layerMask({"Enemy", "Player"}), eng::layerBit(8) | eng::layerBit(9));
    try {
        physics.layerMask({"Enemy", "Ghosts"});
        FAIL() << "an unknown layer name was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Ghosts\""), std::string::npos);
    }
}

}  // namespace

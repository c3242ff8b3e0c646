// The layer collision matrix, layer names and layer changes at run time.
#include <fstream>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/error.h"

#include "physics_fixture.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsFixture, LayerMatrixFiltersCollisionsAndTriggersAndFollowsLayerChanges) {
    physics.setLayerCollision(9, 10, false);
    EXPECT_FALSE(physics.layersCollide(10, 9));
    EXPECT_FALSE(physics.layersCollide(9, 9));  // the project's enemies pass one another
    EXPECT_TRUE(physics.layersCollide(9, 0));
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
        // The first name is valid, so the error has to single out the second one.
        physics.layerMask({"Enemy", "Ghosts"});
        FAIL() << "an unknown layer name was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Ghosts\""), std::string::npos);
    }
}

// A layer the project file restricts collides only with the layers it lists, both ways; every
// other pair keeps colliding. A layer left out of its own list does not meet itself (the living
// enemies, kept apart by the crowd's avoidance). A name that is no layer is an error naming where
// it stands.
TEST(PhysicsLayers, TheProjectFileRestrictsALayerToTheLayersItLists) {
    testing_support::TempDir content;
    std::ofstream(content.path() / "project.json")
        << R"({"layerCollisions": {"Sense": ["Player"], "Enemy": ["Default", "Player"]},
              "layers": {"0": "Default", "8": "Player", "9": "Enemy", "15": "Sense"}})";
    testing_support::TestWorld tw(1, content.path());
    tw.scene();
    auto& physics = *tw->module<eng::PhysicsWorld>();
    EXPECT_TRUE(physics.layersCollide(15, 8));
    EXPECT_TRUE(physics.layersCollide(8, 15));
    for (int other : {0, 9, 15, 31}) EXPECT_FALSE(physics.layersCollide(15, other)) << other;
    EXPECT_FALSE(physics.layersCollide(9, 9));
    EXPECT_FALSE(physics.layersCollide(9, 31));
    EXPECT_TRUE(physics.layersCollide(9, 0));
    EXPECT_TRUE(physics.layersCollide(8, 9));
    EXPECT_TRUE(physics.layersCollide(8, 8));

    testing_support::TempDir bad;
    std::ofstream(bad.path() / "project.json")
        << R"({"layers": {"8": "Player"}, "layerCollisions": {"Player": ["Ghosts"]}})";
    testing_support::TestWorld badWorld(1, bad.path());
    try {
        badWorld->content().layerCollisions();
        FAIL() << "an unknown layer name was accepted";
    } catch (const eng::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("project.json"), std::string::npos) << what;
        EXPECT_NE(what.find("/layerCollisions/Player/0"), std::string::npos) << what;
        EXPECT_NE(what.find("\"Ghosts\""), std::string::npos) << what;
    }
}

}  // namespace

// The project's rules for a fallen enemy's limbs (dynamic bodies on the Enemy layer): they land on
// the arena's floor, on the default layer's props and on the hero, but pass through the
// living enemies around them (kinematic capsules on their own layer).
TEST_F(PhysicsFixture, FallenLimbsLandOnTheFloorAndPropsAndPassThroughLivingEnemies) {
    const int enemy = physics.layerByName("Enemy"), arena = physics.layerByName("Arena"), player = physics.layerByName("Player");
    box("Floor", {0, -0.5f, 0}, {40, 1, 40})->setLayer(arena);
    box("Crate", {4, 0.5f, 0}, {1, 1, 1});  // the default layer
    eng::Object* living = box("Living", {-4, 1, 0}, {1, 2, 1}, Body::Kinematic);
    living->setLayer(enemy);
    eng::Object* hero = box("Hero", {8, 1, 0}, {1, 2, 1}, Body::Kinematic);
    hero->setLayer(player);
    std::vector<eng::Object*> limbs;
    for (float x : {0.f, 4.f, -4.f, 8.f}) {
        limbs.push_back(sphere("Limb", {x, 3, 0}, 0.25f, Body::Dynamic, false, true));
        limbs.back()->setLayer(enemy);
    }
    steps(100);
    EXPECT_NEAR(limbs[0]->transform().position().y, 0.25f, 0.03f);  // on the floor
    EXPECT_NEAR(limbs[1]->transform().position().y, 1.25f, 0.03f);  // on the crate
    EXPECT_NEAR(limbs[2]->transform().position().y, 0.25f, 0.03f);  // through the living enemy, onto the floor
    EXPECT_NEAR(limbs[3]->transform().position().y, 2.25f, 0.03f);  // on the hero
}

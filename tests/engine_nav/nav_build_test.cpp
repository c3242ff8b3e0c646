// Building the navmesh from surfaces: winding, obstacles, tiles, settings, and the errors a
// level designer sees.
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/error.h"
#include "nav_fixture.h"

namespace {

using eng::NavBuildInput;
using eng::NavSurfaceKind;
using nav_test::Box;
using nav_test::NavFixture;

// One way of placing the floor box. The name becomes the suffix of the generated test's name, so
// it has to be unique and hold only letters, digits or underscores.
struct FloorPlacement {
    const char* name;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one NavFixture already has.
class FloorOrientation : public NavFixture, public ::testing::WithParamInterface<FloorPlacement> {};

// However the floor box is turned or mirrored, its top face (y = 0) is the floor and its
// bottom (y = -1) is not.
TEST_P(FloorOrientation, WalkableOnTopOnly) {
    eng::Object* f = floor();
    f->transform().setEulerAngles(GetParam().eulerDegrees);
    f->transform().setLocalScale(GetParam().scale);
    ASSERT_TRUE(nav->rebuild());
    auto top = nav->samplePosition({3.f, 0.3f, 2.f}, 0.5f);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->y, 0.f, 0.15f);
    // The point is 0.2 below the bottom face and 1.2 below the top one, so a search of 0.5 can
    // only find a floor wrongly built on the bottom.
    EXPECT_FALSE(nav->samplePosition({3.f, -1.2f, 2.f}, 0.5f).has_value());
}

// A negative scale on one axis reverses the winding of the box's triangles, and half a turn about
// x brings its own bottom face to the top. Walkability therefore has to follow from the
// world-space result, not from the box's local faces.
INSTANTIATE_TEST_SUITE_P(Placements, FloorOrientation,
                         ::testing::Values(FloorPlacement{"Plain", {0, 0, 0}, {20, 1, 20}},
                                           FloorPlacement{"Turned", {0, 90, 0}, {20, 1, 20}},
                                           FloorPlacement{"MirroredX", {0, 0, 0}, {-20, 1, 20}},
                                           FloorPlacement{"MirroredY", {0, 0, 0}, {20, -1, 20}},
                                           FloorPlacement{"UpsideDown", {180, 0, 0}, {20, 1, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NavBuildTest : NavFixture {};

// The pillar spans -1 to 1 in x and z and 0 to 3 in y. The samples cover its top, the floor
// beneath it and both sides of the clearance edge at 1 + 0.4 = 1.4.
TEST_F(NavBuildTest, ObstacleBlocksWithAgentClearanceAndItsTopIsNotFloor) {
    floor();
    obstacle("Pillar", {{0.f, 1.5f, 0.f}, {2.f, 3.f, 2.f}});
    ASSERT_TRUE(nav->rebuild());
    EXPECT_FALSE(nav->samplePosition({0.f, 3.f, 0.f}, 0.5f).has_value()) << "pillar top became floor";
    EXPECT_FALSE(nav->samplePosition({0.f, 0.f, 0.f}, 0.5f).has_value()) << "floor under the pillar kept";
    // The mesh keeps at least the agent radius (0.4) from the pillar's face at x = 1.
    EXPECT_FALSE(nav->samplePosition({1.2f, 0.f, 0.f}, 0.2f).has_value());
    // This search reaches in to 1.6, which is 0.2 outside the clearance edge, so some rounding of
    // the mesh border does not matter.
    EXPECT_TRUE(nav->samplePosition({1.8f, 0.f, 0.f}, 0.2f).has_value());
}

TEST_F(NavBuildTest, TurnedObstacleBlocksItsTurnedFootprint) {
    floor();
    obstacle("Pillar", {{0.f, 1.5f, 0.f}, {2.f, 3.f, 2.f}})->transform().setEulerAngles({0.f, 45.f, 0.f});
    ASSERT_TRUE(nav->rebuild());
    // A corner now points along +x, reaching 1.41 from the centre.
    EXPECT_FALSE(nav->samplePosition({0.f, 0.f, 0.f}, 0.5f).has_value());
    // The corner at 1.41 plus the 0.4 clearance blocks up to about 1.81, and this search ends at
    // 1.75. An unturned pillar would block only up to 1.4 and leave the point free.
    EXPECT_FALSE(nav->samplePosition({1.6f, 0.f, 0.f}, 0.15f).has_value());
    EXPECT_TRUE(nav->samplePosition({2.4f, 0.f, 0.f}, 0.2f).has_value());
    // Guards against blocking the bounding box of the turned pillar, which with clearance would
    // reach 1.81 along both axes and cover this point. The real face is 1 from the centre, so the
    // clearance ends at 1.4.
    EXPECT_TRUE(nav->samplePosition({1.2f, 0.f, 1.2f}, 0.2f).has_value()) << "beside a face, 1.7 out";
}

// A quad from (-5,0,-5) to (5,0,5): wound one way it is a floor, the other way a ceiling.
TEST_F(NavBuildTest, MeshWindingDecidesWhatIsFloor) {
    // For indices 0, 1, 2 the edges are (0,0,10) and (10,0,10), whose cross product is (0,100,0):
    // it points up, so the triangle is floor. Swapping the last two indices turns it down.
    const std::vector<glm::vec3> quad = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    struct Case {
        std::vector<int> indices;
        bool walkable;
    };
    // The order of the cases matters. The reversed one runs last, so its message is the last log
    // line, and its empty sample shows that the mesh from the first case is not kept after a
    // failed build.
    for (const Case& c : {Case{{0, 1, 2, 0, 2, 3}, true}, Case{{0, 2, 1, 0, 3, 2}, false}}) {
        NavBuildInput input;
        input.addMesh(glm::mat4(1.f), quad, c.indices, NavSurfaceKind::Walkable);
        EXPECT_EQ(nav->buildFrom(input), c.walkable);
        EXPECT_EQ(nav->samplePosition({0.f, 0.f, 0.f}, 0.2f).has_value(), c.walkable);
    }
    ASSERT_FALSE(tw.logLines().empty());
    EXPECT_NE(tw.logLines().back().find("winding is reversed"), std::string::npos) << tw.logLines().back();
}

TEST_F(NavBuildTest, BrokenMeshIsReportedAndTheRestStillBuilds) {
    floor();
    eng::Object* ramp = scene.createObject("Ramp");
    auto* s = ramp->addComponent<eng::NavSurface>();
    s->shape = eng::NavSurfaceShape::Mesh;
    s->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow indices 0 to 2, so the entry at position 2 is out of range. The message
    // gives both the position and the value.
    s->indices = {0, 2, 3};
    // Still true because the floor is usable: the bad surface is logged and left out instead of
    // stopping the build.
    ASSERT_TRUE(nav->rebuild());
    EXPECT_EQ(tw->errorCount(), 1);
    ASSERT_FALSE(tw.logLines().empty());
    const std::string& line = tw.logLines().back();
    EXPECT_NE(line.find("Ramp (NavSurface)"), std::string::npos) << line;
    EXPECT_NE(line.find("index 2 is 3, outside the 3 vertices"), std::string::npos) << line;
}

TEST_F(NavBuildTest, SettingsOutsideTheirLimitsAreRefusedByName) {
    NavBuildInput input;
    // The geometry is valid, so a refusal can only come from the spoiled setting.
    input.addBox(glm::mat4(1.f), {10, 1, 10}, {0, -0.5f, 0}, NavSurfaceKind::Walkable);
    struct Case {
        const char* name;
        std::function<void(eng::NavBuildSettings&)> spoil;
    };
    const Case cases[] = {{"cellSize", [](auto& s) { s.cellSize = 0.f; }},
                          {"agentMaxSlope", [](auto& s) { s.agentMaxSlope = 90.f; }},
                          {"vertsPerPoly", [](auto& s) { s.vertsPerPoly = 7; }},
                          {"tileSize", [](auto& s) { s.tileSize = 8; }}};
    for (const Case& c : cases) {
        // Back to the defaults for each case; a bad value left from the case before could be the
        // one named in the message.
        nav->buildSettings() = {};
        c.spoil(nav->buildSettings());
        try {
            nav->buildFrom(input);
            ADD_FAILURE() << c.name << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
}

// Having no surfaces is an ordinary state, not an error: nothing is logged, and queries without a
// mesh give empty results.
TEST_F(NavBuildTest, SceneWithoutSurfacesHasNoNavMeshAndSaysNothing) {
    EXPECT_FALSE(nav->rebuild());
    EXPECT_FALSE(nav->hasNavMesh());
    EXPECT_TRUE(tw.logLines().empty());
    EXPECT_FALSE(nav->samplePosition({0, 0, 0}, 10.f).has_value());
    EXPECT_TRUE(nav->findPath({0, 0, 0}, {1, 0, 1}).empty());
}

// A wall across the middle of the floor, from x = -6 to 6 at z = 0.
struct WalledArena : NavFixture {
    Box wall{{0.f, 1.f, 0.f}, {12.f, 2.f, 0.5f}};
    // Places the surfaces but does not build, so each test can add obstacles or change settings
    // before calling rebuild.
    void SetUp() override {
        floor();
        obstacle("Wall", wall);
    }
};

// Tests 101 evenly spaced points and ignores height. On a segment 10 long the step is 0.1, well
// under the wall's thickness of 0.5, so a straight crossing cannot slip between two points.
bool segmentCrossesBoxXZ(glm::vec3 a, glm::vec3 b, const Box& box) {
    for (int i = 0; i <= 100; ++i)
        if (box.containsXZ(a + (b - a) * (static_cast<float>(i) / 100.f))) return true;
    return false;
}

// Sums the distances between neighbouring points; an empty or one-point path gives 0.
float pathLength(const std::vector<glm::vec3>& path) {
    float length = 0.f;
    for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    return length;
}

TEST_F(WalledArena, PathGoesRoundTheWallNeverThrough) {
    ASSERT_TRUE(nav->rebuild());
    const glm::vec3 from{0, 0, -4}, to{0, 0, 4};
    auto path = nav->findPath(from, to);
    ASSERT_GE(path.size(), 3u) << "a straight path would cross the wall";
    EXPECT_LT(glm::distance(path.front(), from), 0.2f);
    EXPECT_LT(glm::distance(path.back(), to), 0.2f);
    for (size_t i = 1; i < path.size(); ++i) EXPECT_FALSE(segmentCrossesBoxXZ(path[i - 1], path[i], wall)) << i;
    // Round an end of the wall: at least 2 * sqrt(6^2 + 4^2).
    EXPECT_GT(pathLength(path), 14.f);
}

TEST_F(WalledArena, UnreachableOrOffMeshEndsGiveNoPath) {
    obstacle("Box", {{6.f, 1.f, 6.f}, {0.5f, 2.f, 8.f}});  // with the next two, closes off a corner
    obstacle("Box2", {{8.f, 1.f, 2.f}, {4.f, 2.f, 0.5f}});
    ASSERT_TRUE(nav->rebuild());
    EXPECT_TRUE(nav->findPath({0, 0, -4}, {0, 0, 40}).empty()) << "far outside the floor";
    // The target has floor under it but is cut off by the two boxes. The result must be empty, not
    // a partial path to the nearest reachable point.
    EXPECT_TRUE(nav->findPath({0, 0, -4}, {8.f, 0.f, 6.f}).empty()) << "inside the closed corner";
    // The mirrored target on the open side is reached round the wall's end, which shows that the
    // boxes cause the failure above.
    EXPECT_FALSE(nav->findPath({0, 0, -4}, {-8.f, 0.f, 6.f}).empty());
}

TEST_F(WalledArena, RaycastStopsAtTheWall) {
    ASSERT_TRUE(nav->rebuild());
    auto hit = nav->raycast({0, 0, -4}, {0, 0, 4});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->z, -0.25f - 0.4f, 0.25f);  // the wall face less the agent clearance
    // This ray runs parallel to the wall, 4 away from it. No value means that the ray reached its
    // end unhindered.
    EXPECT_FALSE(nav->raycast({-3, 0, -4}, {3, 0, -4}).has_value());
}

TEST_F(WalledArena, TiledBuildGivesTheSamePathsAsOneTile) {
    ASSERT_TRUE(nav->rebuild());
    EXPECT_EQ(nav->lastBuild().tiles, 1);
    // Both lengths are taken before the second rebuild, which replaces the mesh they were measured
    // on.
    const float single = pathLength(nav->findPath({-8, 0, -8}, {8, 0, 8}));
    const float round = pathLength(nav->findPath({0, 0, -4}, {0, 0, 4}));
    nav->buildSettings().tileSize = 32;
    ASSERT_TRUE(nav->rebuild());
    EXPECT_GT(nav->lastBuild().tiles, 4);
    // Polygons differ between the builds, and with them which corridor the search picks.
    EXPECT_NEAR(pathLength(nav->findPath({-8, 0, -8}, {8, 0, 8})), single, 0.05f * single);
    EXPECT_NEAR(pathLength(nav->findPath({0, 0, -4}, {0, 0, 4})), round, 0.05f * round);
}

// The navmesh is built as the scene loads, before any agent's hooks run, so agents in the
// scene file start on the mesh; a broken surface is named with its file and object.
TEST(NavSceneLoad, BuildsOnLoadAndNamesBrokenSurfaces) {
    testing_support::TempDir content;
    content.write("project.json", R"({"scenes": ["scenes/arena.json"]})");
    // Floor and Wall repeat the WalledArena layout: the floor's top is at y = 0 and the wall
    // covers x from -6 to 6. Bad has two indices, too few for a triangle.
    content.write("scenes/arena.json", R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "scale": [20, 1, 20],
         "components": [{"type": "NavSurface", "kind": "Walkable", "shape": "Box"}]},
        {"name": "Wall", "position": [0, 1, 0],
         "components": [{"type": "NavSurface", "kind": "Obstacle", "size": [12, 2, 0.5]}]},
        {"name": "Bad", "components": [{"type": "NavSurface", "shape": "Mesh",
                                         "vertices": [[0, 0, 0], [1, 0, 0]], "indices": [0, 1]}]},
        {"name": "Enemy", "position": [0, 0, -4],
         "components": [{"type": "NavAgent", "speed": 5, "stoppingDistance": 0.5}]}
    ]})");
    testing_support::TestWorld tw(1, content.path());
    tw->loadSceneNow("arena");
    auto* nav = tw->module<eng::Navigation>();
    ASSERT_TRUE(nav->hasNavMesh());
    auto* agent = tw->activeScene()->find("Enemy")->getComponent<eng::NavAgent>();
    ASSERT_NE(agent, nullptr);
    // The test runs no frame after the load, so the agent must already have been placed on the
    // mesh while the scene loaded.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(agent->speed(), 5.f);
    EXPECT_EQ(agent->stoppingDistance(), 0.5f);
    // The blocked strip reaches 0.25 + 0.4 = 0.65 from the centre line, beyond this search of 0.3,
    // so a hit would mean the wall was left out.
    EXPECT_FALSE(nav->samplePosition({0, 0, 0}, 0.3f).has_value()) << "the wall is missing";
    EXPECT_EQ(tw->errorCount(), 1);
    bool named = false;
    // Looks through the whole log, since the message need not be the last line after a scene load.
    for (const auto& l : tw.logLines())
        named |= l.find("scenes/arena.json: Bad (NavSurface): indices hold 2 entries") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace

// Several agents: spacing, joining and leaving the crowd, rebuilding under them.
#include "nav_fixture.h"

namespace {

using nav_test::NavFixture;

// These tests put agents on a flat floor and check who belongs to the crowd, how its members pass
// one another and what they keep when it changes. CrowdFloor builds a 30 by 30 navmesh before the
// test body, which gtest skips if that build fails. Tests on plain NavFixture build their own
// floor, because they need agents made before the build, a spot outside a smaller mesh or a limit
// set first. Agents are given a destination and then walk only as frames are stepped; membership
// is read back from counts, isOnNavMesh and the log.
struct CrowdFloor : NavFixture {
    void SetUp() override {
        floor(30.f, 30.f);
        ASSERT_TRUE(nav->rebuild());
    }
};

// Targets 1.8 apart suit agents of radius 0.4: all arrive (closer targets make them jam).
TEST_F(CrowdFloor, AgentsReachSpacedTargetsWithoutOverlapping) {
    constexpr int kCount = 6;
    std::vector<eng::NavAgent*> agents;
    std::vector<glm::vec3> goals;
    for (int i = 0; i < kCount; ++i) {
        // They start in a column and cross each other's way to a row.
        agents.push_back(agent("Agent", {0.f, 0.f, -8.f + 1.2f * static_cast<float>(i)}));
        goals.push_back({-4.5f + 1.8f * static_cast<float>(i), 0.f, 8.f});
    }
    // The pairing is reversed: agent 5, at the front of the column (z = -2), gets goal 0 at x =
    // -4.5, and agent 0 at the back (z = -8) gets x = 4.5.
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(agents[static_cast<size_t>(kCount - 1 - i)]->setDestination(goals[static_cast<size_t>(i)]));
    float closest = 1e9f;
    // The spacing callback runs before the arrival check in each frame, so the frame that ends the
    // run is measured too.
    const bool all = runUntil(
        [&] {
            for (int i = 0; i < kCount; ++i)
                if (flatDistance(agents[static_cast<size_t>(kCount - 1 - i)]->transform().position(), goals[static_cast<size_t>(i)]) > 0.2f) return false;
            return true;
        },
        60 * 20, [&] {
            for (size_t i = 0; i < agents.size(); ++i)
                for (size_t j = i + 1; j < agents.size(); ++j)
                    closest = std::min(closest, flatDistance(agents[i]->transform().position(), agents[j]->transform().position()));
        });
    EXPECT_TRUE(all);
    // Two radii add up to 0.8 between centres; the bound of 0.6 tolerates a brief squeeze of up to
    // 0.2.
    EXPECT_GT(closest, 0.6f) << "agents of radius 0.4 overlapped";
}

TEST_F(CrowdFloor, DisabledOrDestroyedAgentsLeaveTheCrowd) {
    eng::NavAgent* a = agent("A", {-5, 0, 0});
    eng::NavAgent* b = agent("B", {5, 0, 0});
    EXPECT_EQ(nav->crowdAgentCount(), 2);
    ASSERT_TRUE(a->setDestination({-5, 0, 8}));
    frames(20);
    a->setEnabled(false);
    EXPECT_EQ(nav->crowdAgentCount(), 1);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({0, 0, 0}));
    EXPECT_EQ(a->velocity(), glm::vec3(0.f));
    const glm::vec3 parked = a->transform().position();
    // B walks straight through where A stands: A is no longer in its way, nor pushed by it.
    ASSERT_TRUE(b->warp({parked.x + 6.f, 0.f, parked.z}));
    // The path is a straight 9 units along x, from 6 on one side of the parked spot to 3 on the
    // other.
    ASSERT_TRUE(b->setDestination(parked + glm::vec3(-3, 0, 0)));
    float closest = 1e9f;
    // The condition never holds, so all 300 frames run, and the checks below see both the nearest
    // pass and where B ends up.
    runUntil([] { return false; }, 60 * 5, [&] { closest = std::min(closest, flatDistance(b->transform().position(), parked)); });
    EXPECT_LT(closest, 0.2f);
    EXPECT_EQ(a->transform().position(), parked);
    EXPECT_LT(flatDistance(b->transform().position(), parked + glm::vec3(-3, 0, 0)), 0.2f);

    a->setEnabled(true);
    EXPECT_EQ(nav->crowdAgentCount(), 2);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath()) << "re-enabled agents start without a path";

    b->object().setActive(false);
    EXPECT_EQ(nav->crowdAgentCount(), 1);
    b->object().setActive(true);
    eng::Ref<eng::NavAgent> ref(b);
    b->object().destroy();
    frames(1);
    // The object was destroyed one frame ago, so the Ref must now read as empty; A is the one
    // agent left in both counts.
    EXPECT_FALSE(ref);
    EXPECT_EQ(nav->crowdAgentCount(), 1);
    EXPECT_EQ(nav->registeredAgentCount(), 1);
}

TEST_F(NavFixture, AgentsMadeBeforeTheBuildJoinWhenItIsDone) {
    eng::NavAgent* a = agent("Early", {2, 0, 2});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({0, 0, 0}));
    floor();
    ASSERT_TRUE(nav->rebuild());
    EXPECT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->setDestination({-3, 0, -3}));
    // A rebuild under a walking agent keeps it heading for its destination.
    frames(10);
    ASSERT_TRUE(nav->rebuild());
    EXPECT_TRUE(a->isOnNavMesh());
    // No destination is set after the second rebuild, so arriving shows that the first one
    // outlived it.
    EXPECT_TRUE(runUntil([&] { return flatDistance(a->transform().position(), {-3, 0, -3}) < 0.1f; }, 60 * 5));
}

TEST_F(NavFixture, AgentOffTheMeshWaitsAndSaysWhere) {
    floor();
    ASSERT_TRUE(nav->rebuild());
    // The default floor is 20 wide and ends at x = 10, so this agent starts 30 units beyond its
    // edge.
    eng::NavAgent* a = agent("Lost", {40, 0, 0});
    EXPECT_FALSE(a->isOnNavMesh());
    ASSERT_FALSE(tw.logLines().empty());
    EXPECT_NE(tw.logLines().back().find("NavAgent on Lost is not near the navmesh"), std::string::npos) << tw.logLines().back();
    frames(5);
    EXPECT_EQ(tw.logLines().size(), 1u) << "said once";
    // Moving the transform is enough: the waiting agent joins within a frame, with no warp or
    // re-enabling.
    a->transform().setPosition({3, 0, 3});
    frames(1);
    EXPECT_TRUE(a->isOnNavMesh());
}

// The crowd makes room as agents come, up to its limit: one that was walking before the crowd
// grew walks on to where it was going, and those that come later join and move too.
TEST_F(CrowdFloor, CrowdGrowsForNewAgentsAndTheWalkingWalkOn) {
    nav->crowdSettings().maxAgents = 150;
    eng::NavAgent* walker = agent("Walker", {-12, 0, -12});
    ASSERT_TRUE(walker->setDestination({12, 0, -12}));
    frames(30);
    const glm::vec3 before = walker->transform().position();
    ASSERT_GT(before.x, -11.f) << "walking before the others come";
    std::vector<eng::NavAgent*> crowd;
    // A grid of 16 columns and 10 rows, with z from -6 to 5.7, stays clear of the walker's lane at
    // z = -12.
    for (int i = 0; i < 160; ++i)
        crowd.push_back(agent("Agent", {-10.f + static_cast<float>(i % 16) * 1.3f, 0.f, -6.f + static_cast<float>(i / 16) * 1.3f}));
    EXPECT_EQ(nav->crowdAgentCount(), 150);
    // The walker holds one of the 150 places, so 149 newcomers fit: indices 0 to 148 join and 149
    // is the first refused.
    EXPECT_TRUE(crowd[148]->isOnNavMesh());
    EXPECT_FALSE(crowd[149]->isOnNavMesh()) << "the limit still holds";
    EXPECT_NE(tw.logLines().back().find("crowd is full (150 agents)"), std::string::npos) << tw.logLines().back();
    // No frame has run since the position was taken, so any shift could only come from adding the
    // agents.
    EXPECT_LT(flatDistance(walker->transform().position(), before), 0.01f) << "placed again where it stood";
    ASSERT_TRUE(crowd[100]->setDestination({8, 0, 12}));
    const glm::vec3 lateStart = crowd[100]->transform().position();
    EXPECT_TRUE(runUntil([&] { return flatDistance(walker->transform().position(), {12, 0, -12}) < 0.3f; }, 60 * 20));
    EXPECT_GT(flatDistance(crowd[100]->transform().position(), lateStart), 3.f) << "a late agent moves as well";
}

TEST_F(NavFixture, CrowdLimitRefusesExtraAgentsClearly) {
    floor();
    nav->crowdSettings().maxAgents = 2;
    ASSERT_TRUE(nav->rebuild());
    agent("A", {0, 0, 0});
    agent("B", {2, 0, 0});
    // This spot is well inside the floor, so only the limit can keep the agent out.
    eng::NavAgent* c = agent("C", {4, 0, 0});
    EXPECT_FALSE(c->isOnNavMesh());
    EXPECT_EQ(nav->crowdAgentCount(), 2);
    ASSERT_FALSE(tw.logLines().empty());
    EXPECT_NE(tw.logLines().back().find("crowd is full (2 agents)"), std::string::npos) << tw.logLines().back();
}

}  // namespace

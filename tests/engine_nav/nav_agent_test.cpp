// One agent at a time: reaching destinations, braking, stopping, warping, speed, turning.
#include "nav_fixture.h"

namespace {

using nav_test::Box;
using nav_test::NavFixture;

// The mesh is built before the test body runs, so agents made there can join it at once. The
// default floor is 20 by 20, so x and z run from -10 to 10.
struct OpenFloor : NavFixture {
    void SetUp() override {
        floor();
        ASSERT_TRUE(nav->rebuild());
    }
};

struct WalledFloor : NavFixture {
    // Covers x from -6 to 6 and z from -0.25 to 0.25, which leaves a gap of 4 at each end, since
    // the floor reaches 10. Agents can get past, but only by a detour.
    Box wall{{0.f, 1.f, 0.f}, {12.f, 2.f, 0.5f}};
    void SetUp() override {
        floor();
        obstacle("Wall", wall);
        ASSERT_TRUE(nav->rebuild());
    }
};

TEST_F(WalledFloor, AgentWalksRoundTheWallToItsDestination) {
    eng::NavAgent* a = agent("Enemy", {0, 0, -4});
    ASSERT_TRUE(a->isOnNavMesh());
    const glm::vec3 goal{0, 0, 4};
    ASSERT_TRUE(a->setDestination(goal));
    float walked = 0.f;
    glm::vec3 last = a->transform().position();
    // The callback runs before the arrival check in each frame, so the frame of arrival is tested
    // against the wall as well.
    const bool arrived = runUntil([&] { return flatDistance(a->transform().position(), goal) < 0.1f; }, 60 * 20, [&] {
        const glm::vec3 p = a->transform().position();
        ASSERT_FALSE(wall.containsXZ(p, 0.2f)) << "inside the wall at " << p.x << ", " << p.z;
        walked += glm::distance(p, last);
        last = p;
    });
    ASSERT_TRUE(arrived) << "stuck at " << last.x << ", " << last.z;
    // The shortest way round an end of the wall is 2 * sqrt(6^2 + 4^2) = 14.4, while the straight
    // line is only 8. A shorter walk would mean a jump or a cut through the wall.
    EXPECT_GT(walked, 14.f);
    EXPECT_TRUE(a->hasPath());
    // Arrival is noticed within 0.1 of the goal, when the agent may still be moving. One more
    // second lets it settle before its speed is checked.
    frames(60);
    EXPECT_LT(glm::length(a->velocity()), 0.05f);
    EXPECT_LT(a->remainingDistance(), 0.1f);
}

TEST_F(WalledFloor, ChasingATargetThatMovesEveryFrame) {
    eng::NavAgent* a = agent("Enemy", {-2, 0, -4});
    // The target walks along z = 5 while the agent chases it round the wall, re-aimed every frame.
    glm::vec3 target{-4, 0, 5};
    const bool caught = runUntil([&] { return flatDistance(a->transform().position(), target) < 0.3f; }, 60 * 20, [&] {
        // At 0.02 a frame the target needs 400 frames to get from x = -4 to 4, then stands still.
        // The limit of 1200 frames therefore leaves time to catch it even if that happens only
        // after it stops.
        target.x = std::min(target.x + 0.02f, 4.f);
        ASSERT_TRUE(a->setDestination(target));
        ASSERT_FALSE(wall.containsXZ(a->transform().position(), 0.2f));
    });
    EXPECT_TRUE(caught);
}

class StoppingDistance : public OpenFloor, public ::testing::WithParamInterface<float> {};

TEST_P(StoppingDistance, AgentComesToRestThatFarFromTheDestination) {
    eng::NavAgent* a = agent("Enemy", {-6, 0, 0});
    a->setStoppingDistance(GetParam());
    const glm::vec3 goal{6, 0, 0};
    ASSERT_TRUE(a->setDestination(goal));
    frames(60 * 8);
    EXPECT_LT(glm::length(a->velocity()), 0.05f);
    // The tolerance works both ways: stopping too early fails just as overrunning does. With a
    // parameter of 0 the agent has to end on the goal itself.
    EXPECT_NEAR(flatDistance(a->transform().position(), goal), GetParam(), 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Distances, StoppingDistance, ::testing::Values(0.f, 1.5f, 4.f));

TEST_F(OpenFloor, BrakingSlowsTheLastStretchAndNoBrakingKeepsFullSpeed) {
    for (bool braking : {true, false}) {
        // Both agents live in the same world, since the first stays where it stopped. Lanes at z =
        // -3 and z = 3 keep them 6 apart, so neither affects the other's speed.
        eng::NavAgent* a = agent(braking ? "Braking" : "Running", {-6, 0, braking ? -3.f : 3.f});
        a->setAutoBraking(braking);
        const glm::vec3 goal{6, 0, a->transform().position().z};
        ASSERT_TRUE(a->setDestination(goal));
        // A negative value means not measured yet. The first frame within 0.2 of the goal stores a
        // real speed, which also ends the run in that same frame.
        float speedNearEnd = -1.f;
        runUntil([&] { return speedNearEnd >= 0.f; }, 60 * 8, [&] {
            if (flatDistance(a->transform().position(), goal) < 0.2f) speedNearEnd = glm::length(a->velocity());
        });
        if (braking) EXPECT_LT(speedNearEnd, 0.6f * a->speed());
        else EXPECT_GT(speedNearEnd, 0.9f * a->speed());
        // Either way it comes to rest, and without braking it does not swing back and forth
        // round the goal: it brakes once, past it, by about v^2 / 2a.
        float farthest = a->transform().position().x;
        // A condition that never holds makes this a plain run of 180 frames that records the
        // largest x reached.
        runUntil([] { return false; }, 60 * 3, [&] { farthest = std::max(farthest, a->transform().position().x); });
        EXPECT_LT(glm::length(a->velocity()), 0.05f);
        EXPECT_LT(flatDistance(a->transform().position(), goal), braking ? 0.1f : 1.f);
        // Ending more than 0.05 short of the farthest point would mean the agent had turned back
        // after passing the goal.
        EXPECT_GT(a->transform().position().x, farthest - 0.05f);
    }
}

TEST_F(OpenFloor, StoppedAgentHaltsKeepingItsPathAndResumes) {
    eng::NavAgent* a = agent("Enemy", {-6, 0, 0});
    const glm::vec3 goal{6, 0, 0};
    ASSERT_TRUE(a->setDestination(goal));
    frames(60);
    // Makes sure the agent is really walking, or the halt below would prove nothing.
    ASSERT_GT(glm::length(a->velocity()), 3.f);
    a->setStopped(true);
    frames(60);
    EXPECT_LT(glm::length(a->velocity()), 0.01f);
    const glm::vec3 held = a->transform().position();
    frames(30);
    EXPECT_LT(glm::distance(a->transform().position(), held), 0.01f);
    EXPECT_TRUE(a->isStopped());
    EXPECT_TRUE(a->hasPath());
    // Stopping keeps the path, so the distance left is still measured from where the agent stands,
    // not reset to zero.
    EXPECT_NEAR(a->remainingDistance(), flatDistance(held, goal), 0.05f);
    a->setStopped(false);
    EXPECT_TRUE(runUntil([&] { return flatDistance(a->transform().position(), goal) < 0.1f; }, 60 * 5));
}

TEST_F(OpenFloor, SpeedChangesTakeEffectWhileWalking) {
    eng::NavAgent* a = agent("Enemy", {-9, 0, 0});
    ASSERT_TRUE(a->setDestination({9, 0, 0}));
    // 45 frames at each speed cover at most about 1.1 and 3.8 units of the 18 to the goal, so
    // braking for the goal cannot disturb the measured speed.
    for (float speed : {1.5f, 5.f}) {
        a->setSpeed(speed);
        frames(45);
        EXPECT_NEAR(glm::length(a->velocity()), speed, 0.05f);
        EXPECT_EQ(a->speed(), speed);
    }
}

TEST_F(OpenFloor, WarpMovesAtOnceAndKeepsTheDestination) {
    eng::NavAgent* a = agent("Enemy", {-6, 0, 0});
    const glm::vec3 goal{6, 0, 0};
    ASSERT_TRUE(a->setDestination(goal));
    frames(10);
    // The point is half a unit above the floor. Warp puts the agent on the mesh below it, and the
    // walk then goes on to the old goal without a second setDestination.
    ASSERT_TRUE(a->warp({0, 0.5f, 6}));
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(0, 0, 6)), 0.15f) << "snapped onto the floor";
    EXPECT_TRUE(runUntil([&] { return flatDistance(a->transform().position(), goal) < 0.1f; }, 60 * 5));

    const glm::vec3 before = a->transform().position();
    // The floor ends at z = 10, so nothing is near enough to snap to. A refused warp must leave
    // the position exactly as it was, hence the comparison without tolerance.
    EXPECT_FALSE(a->warp({0, 0, 40})) << "off the mesh";
    EXPECT_EQ(a->transform().position(), before);
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(OpenFloor, MovingTheTransformCarriesTheAgentAlong) {
    eng::NavAgent* a = agent("Enemy", {-6, 0, 0});
    frames(2);
    // Written straight to the transform, not through warp. The agent has to take over the new
    // place; if its old one won, the next frame would put it about 12 units away.
    a->transform().setPosition({5, 0, 5});
    const glm::vec3 goal{5, 0, -5};
    ASSERT_TRUE(a->setDestination(goal));
    frames(1);
    EXPECT_LT(flatDistance(a->transform().position(), {5, 0, 5}), 0.2f) << "snapped back to where it was";
    EXPECT_TRUE(runUntil([&] { return flatDistance(a->transform().position(), goal) < 0.1f; }, 60 * 5));
}

TEST_F(WalledFloor, DestinationOffTheMeshSnapsWhenNearAndFailsWhenFar) {
    eng::NavAgent* a = agent("Enemy", {-3, 0, -4});
    // Inside the wall: the nearest floor is just beside it.
    ASSERT_TRUE(a->setDestination({3, 0.f, 0}));
    // The destination reads back as the point on the mesh, not the one asked for. With the wall
    // face at 0.25 and a clearance of about 0.4, it lies some 0.65 from the wall's middle line,
    // inside the limit of 1 below.
    const glm::vec3 snapped = a->destination();
    EXPECT_LT(flatDistance(snapped, {3, 0, 0}), 1.f);
    EXPECT_FALSE(wall.containsXZ(snapped, 0.3f));
    EXPECT_TRUE(nav->samplePosition(snapped, 0.05f).has_value());
    // Far off the floor: refused, and the walk to the snapped point goes on.
    EXPECT_FALSE(a->setDestination({3, 0, 30}));
    EXPECT_EQ(a->destination(), snapped);
    EXPECT_TRUE(runUntil([&] { return flatDistance(a->transform().position(), snapped) < 0.1f; }, 60 * 6));
}

TEST_F(OpenFloor, TurnsTowardItsWalkAtTheTurnRate) {
    eng::NavAgent* a = agent("Enemy", {0, 0, 0});
    a->setAngularSpeed(90.f);
    a->setAcceleration(100.f);  // at full speed at once, so the turn is all that lags
    ASSERT_TRUE(a->setDestination({-8, 0, 0}));  // facing +Z, walking -X: a quarter turn
    // At 60 frames a second, 90 degrees a second is 1.5 degrees a frame.
    const float perFrame = 90.f / 60.f;
    float prev = 0.f;
    int turning = 0;
    runUntil([] { return false; }, 90, [&] {
        // Turning from +Z to -X about the up axis is negative, so the heading runs from 0 to -90.
        const float heading = eng::signedAngle(eng::kForward, a->transform().forward(), eng::kUp);
        EXPECT_LE(std::abs(eng::deltaAngle(prev, heading)), perFrame + 0.01f);
        // At 1.5 degrees a frame the heading stays under 89 for 59 frames (59 * 1.5 = 88.5). The
        // check for at least 55 leaves a little slack, yet an instant turn would count almost
        // none.
        if (std::abs(heading) < 89.f) ++turning;
        prev = heading;
    });
    EXPECT_NEAR(prev, -90.f, 1.f);
    EXPECT_GE(turning, 55) << "turned faster than 90 deg/s";

    eng::NavAgent* still = agent("Still", {0, 0, 4});
    still->setUpdateRotation(false);
    ASSERT_TRUE(still->setDestination({8, 0, 4}));
    frames(30);
    // The object was created without a rotation, so it must still hold the exact identity although
    // it has walked sideways.
    EXPECT_EQ(still->transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(OpenFloor, MoveHookReplacesTheTransformWrite) {
    eng::NavAgent* a = agent("Enemy", {-6, 0, 0});
    a->setBaseOffset(1.f);
    std::vector<glm::vec3> moves;
    a->onMove = [&](glm::vec3 p, glm::quat) { moves.push_back(p); };
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    frames(30);
    // With the hook set, the agent's own transform stays exactly at its start; the positions go
    // only to the callback, once a frame.
    EXPECT_EQ(a->transform().position(), glm::vec3(-6, 0, 0));
    ASSERT_EQ(moves.size(), 30u);
    EXPECT_GT(moves.back().x, moves.front().x + 1.f);
    EXPECT_NEAR(moves.back().y, 1.f, 0.15f) << "base offset above the floor";
}

TEST_F(OpenFloor, NothingMovesWhileTimeIsStopped) {
    eng::NavAgent* a = agent("Enemy", {-6, 0, 0});
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    frames(10);
    const glm::vec3 p = a->transform().position();
    tw->time().setTimeScale(0.f);
    frames(30);
    // Compared exactly: at time scale 0 even a tiny drift over the 30 frames is an error. The
    // request survives the pause, so one frame at normal scale is enough to move on.
    EXPECT_EQ(a->transform().position(), p);
    tw->time().setTimeScale(1.f);
    frames(1);
    EXPECT_GT(a->transform().position().x, p.x);
}

TEST_F(OpenFloor, PathStatesFollowTheRequest) {
    eng::NavAgent* a = agent("Enemy", {-6, 0, 0});
    EXPECT_FALSE(a->hasPath());
    // Without a request the distance left is 0 and the destination is the agent's own position, so
    // callers get usable values before any path exists.
    EXPECT_EQ(a->remainingDistance(), 0.f);
    EXPECT_EQ(a->destination(), a->transform().position());
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    // The request is accepted at once but its path is only ready after the next frame. Until then
    // the distance left already reads 12, from x = -6 to 6.
    EXPECT_TRUE(a->pathPending());
    EXPECT_NEAR(a->remainingDistance(), 12.f, 0.1f);
    frames(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    auto corners = a->pathCorners();
    // Nothing stands in the way, so the path is just its start and its end.
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NEAR(a->remainingDistance(), flatDistance(a->transform().position(), {6, 0, 0}), 0.05f);
    a->resetPath();
    EXPECT_FALSE(a->hasPath());
    frames(60);
    EXPECT_LT(glm::length(a->velocity()), 0.05f);
}

}  // namespace

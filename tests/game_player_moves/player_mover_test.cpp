// Joystick running relative to the camera, speeds, standing, turning to a target and locking.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "tests/game_player_moves/moves_fixture.h"

using namespace moves_test;

namespace {

// Runs the hero through the mover's commands and, after a set number of fixed 0.02 s steps,
// compares his position, facing and animator Speed with numbers worked out from the speed stat.
// Expected distances are speed x steps x 0.02, so 50 steps at 5 units a second make 5 units. Setup
// order matters: a camera comes before the hero, and one step after spawning lets his start-up
// hand the mover its speed before any run is measured. Distances drop y, so settling on the floor
// is not taken for running.
float horizontal(glm::vec3 v) { return std::hypot(v.x, v.z); }

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct DirectionCase {
    const char* name;
    float yaw, h, v;
    glm::vec3 expected;
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

struct CameraRelativeDirection : MovesTest, ::testing::WithParamInterface<DirectionCase> {};

// No step runs here: the direction must be right as soon as SetDirection returns. The expected
// values follow x = h cos yaw + v sin yaw, z = v cos yaw - h sin yaw; yaw 90 with h 1, v 0 gives
// (0, 0, -1).
TEST_P(CameraRelativeDirection, JoystickIsTurnedByTheCameraYaw) {
    const DirectionCase& c = GetParam();
    camera(c.yaw);
    spawnHero();
    mover().SetDirection(c.h, c.v);
    expectNear(mover().Direction(), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CameraRelativeDirection,
    ::testing::Values(DirectionCase{"Yaw0Up", 0, 0, 1, {0, 0, 1}}, DirectionCase{"Yaw0Right", 0, 1, 0, {1, 0, 0}},
                      DirectionCase{"Yaw90UpRunsWorldRight", 90, 0, 1, {1, 0, 0}},
                      DirectionCase{"Yaw90RightRunsWorldBack", 90, 1, 0, {0, 0, -1}},
                      DirectionCase{"Yaw180Up", 180, 0, 1, {0, 0, -1}},
                      DirectionCase{"Yaw90HalfUpIsNotNormalised", 90, 0, 0.5f, {0.5f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, CameraYawIsCapturedOnceAtCreation) {
    eng::Object& cam = camera(90.f);
    spawnHero();
    steps(1);
    cam.transform().setEulerAngles({20.f, 0.f, 0.f});  // later camera moves do not turn the controls
    mover().SetDirection(0.f, 1.f);
    // The camera's yaw is 0 by now, so reading it again would send the hero along +Z; with the
    // captured 90 he covers 5 units along +X in the 50 steps below.
    expectNear(mover().Direction(), {1, 0, 0}, 1e-5f);
    steps(50);
    EXPECT_NEAR(heroPosition().x, kHeroSpeed, 0.1f);
    EXPECT_NEAR(heroPosition().z, 0.f, 0.05f);
    EXPECT_NEAR(glm::dot(hero->transform().forward(), glm::vec3(1, 0, 0)), 1.f, 1e-3f);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

// The animator value and the ground speed are kept apart because they differ on a diagonal:
// (0.707, 0.707) has length 1 and so runs at the full 5 units a second, while the animator gets
// the larger component, 0.707.
struct RunCase {
    const char* name;
    float h, v;
    float animatorSpeed;
    float unitsPerSecond;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

struct JoystickRun : MovesTest, ::testing::WithParamInterface<RunCase> {};

TEST_P(JoystickRun, RunsAtTheSpeedStatScaledByDeflection) {
    const RunCase& c = GetParam();
    spawnHero();
    steps(1);  // the hero's start-up hands the Speed stat (5) to the mover
    const glm::vec3 start = heroPosition();
    mover().SetDirection(c.h, c.v);
    steps(50);  // one second
    EXPECT_NEAR(horizontal(heroPosition() - start), c.unitsPerSecond, c.unitsPerSecond * 0.02f);
    EXPECT_NEAR(heroPosition().y, 0.f, 0.02f);
    EXPECT_NEAR(animator().getFloat("Speed"), c.animatorSpeed, 1e-4f);
    EXPECT_FALSE(mover().IsStanding());
    // Normalised because a half-deflected stick would cap the dot product at 0.5; 0.999 allows
    // about 2.6 degrees of error.
    const glm::vec3 along = glm::normalize(glm::vec3(c.h, 0, c.v));
    EXPECT_GT(glm::dot(hero->transform().forward(), along), 0.999f) << "turns to run along the joystick";
}

INSTANTIATE_TEST_SUITE_P(Moves, JoystickRun,
                         ::testing::Values(RunCase{"FullUp", 0, 1, 1, 5}, RunCase{"HalfUp", 0, 0.5f, 0.5f, 2.5f},
                                           RunCase{"HalfLeft", -0.5f, 0, 0.5f, 2.5f},
                                           RunCase{"FullDiagonalShowsLargerComponent", 0.70710678f, 0.70710678f,
                                                   0.70710678f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hero left in the air (a jump strike that reached its enemy high up) comes down while the
// joystick steers him: running moves him across, gravity still brings him to the floor.
TEST_F(MovesTest, RunningInTheAirFallsToTheFloor) {
    spawnHero({0.f, 2.6f, 0.f});
    steps(1);
    mover().SetDirection(0.f, 1.f);
    steps(50);  // one second: a fall of 2.6 units takes about 0.73 s
    EXPECT_NEAR(heroPosition().y, 0.f, 0.05f);
    EXPECT_GT(heroPosition().z, 3.f) << "and ran on meanwhile";
}

TEST_F(MovesTest, CentredJoystickStopsAtOnce) {
    spawnHero();
    steps(1);
    mover().SetDirection(0.f, 1.f);
    steps(20);
    // Shows he really was running, since a hero who never moved would pass the checks below.
    ASSERT_GT(horizontal(body().velocity()), 1.f);
    mover().SetDirection(0.f, 0.f);
    steps(1);
    EXPECT_LT(horizontal(body().velocity()), 0.01f) << "no horizontal momentum carries over";
    const glm::vec3 stopped = heroPosition();
    steps(10);
    EXPECT_LT(horizontal(heroPosition() - stopped), 0.005f);
    EXPECT_TRUE(mover().IsStanding());
    EXPECT_EQ(animator().getFloat("Speed"), 0.f);
}

TEST_F(MovesTest, ReducedSpeedHalvesUntilDefaultOrANewSpeedStat) {
    bw::Player& player = spawnHero();
    steps(1);
    mover().SetDirection(0.f, 1.f);
    // The joystick stays up for the whole test, so only the speed setting changes between runs,
    // and each call measures from where the last one ended.
    auto runOneSecond = [&] {
        const glm::vec3 start = heroPosition();
        steps(50);
        return horizontal(heroPosition() - start);
    };
    mover().SetReducedSpeed();
    EXPECT_NEAR(runOneSecond(), 2.5f, 0.05f);
    mover().SetDefaultSpeed();
    EXPECT_NEAR(runOneSecond(), 5.f, 0.1f);
    mover().SetReducedSpeed();
    player.UpgradeStat(bw::Stats::Speed);  // 5.5: a stat change cancels the halving
    EXPECT_NEAR(runOneSecond(), 5.5f, 0.11f);
    // The default follows the upgraded stat: 5.5 again, not the 5 the hero began with.
    mover().SetDefaultSpeed();
    EXPECT_NEAR(runOneSecond(), 5.5f, 0.11f);
}

TEST_F(MovesTest, LockToTargetHoldsTheHeroWhateverTheJoystickSays) {
    spawnHero();
    eng::Object* finish = (*tw)->activeScene()->createObject("FinishView");
    finish->transform().setPosition({0, 0, -5});
    steps(1);
    mover().SetDirection(1.f, 0.f);
    steps(10);
    ASSERT_EQ(animator().getFloat("Speed"), 1.f);
    mover().LockToTarget(finish->transform());
    EXPECT_EQ(animator().getFloat("Speed"), 0.f) << "at once, before any step";
    const glm::vec3 locked = heroPosition();
    steps(1);
    const glm::vec3 afterFirst = heroPosition();
    steps(20);
    EXPECT_LT(horizontal(heroPosition() - afterFirst), 1e-3f);
    EXPECT_LT(horizontal(afterFirst - locked), 0.11f) << "at most the step already under way";
    EXPECT_EQ(animator().getFloat("Speed"), 0.f);
    // The stick is not set again: the direction given before the lock is still held, and 10 steps
    // of 0.1 carry him about 1 unit along +X.
    mover().SetBaseMove();
    steps(10);
    EXPECT_GT(heroPosition().x, afterFirst.x + 0.9f) << "joystick control again";
}

TEST_F(MovesTest, RotateToTargetTurnsOnTheSpotThenGivesControlBack) {
    spawnHero();
    eng::Object* target = (*tw)->activeScene()->createObject("Target");
    target->transform().setPosition({5, 3, 0});  // the turn is in the horizontal plane only
    steps(1);
    mover().RotateToTarget(target->transform());
    // Centring the stick after the turn has begun must not cancel it.
    mover().SetDirection(0.f, 0.f);
    steps(5);
    const float partway = eng::angleBetween(hero->transform().forward(), glm::vec3(1, 0, 0));
    // The target is 90 degrees from the starting +Z, so these bounds prove a gradual turn: begun
    // after 5 steps and not yet finished.
    EXPECT_GT(partway, 3.f);
    EXPECT_LT(partway, 85.f);
    steps(30);
    EXPECT_LT(eng::angleBetween(hero->transform().forward(), glm::vec3(1, 0, 0)), 3.f);
    EXPECT_LT(horizontal(heroPosition()), 1e-3f) << "turned on the spot";
    EXPECT_EQ(animator().getFloat("Speed"), 0.f);
    mover().SetDirection(0.f, 1.f);
    steps(10);
    EXPECT_NEAR(heroPosition().z, 1.f, 0.05f) << "back under joystick control";
}

TEST_F(MovesTest, RotateToTargetAlreadyFacedReturnsAfterOneStep) {
    spawnHero();
    eng::Object* target = (*tw)->activeScene()->createObject("Target");
    target->transform().setPosition({0.1f, 0, 5});  // about 1 degree off
    steps(1);
    mover().SetDirection(0.f, 1.f);
    // The stick is already held up when the turn starts, so any movement in the first step would
    // mean the turn failed to take over.
    mover().RotateToTarget(target->transform());
    steps(1);
    EXPECT_LT(horizontal(heroPosition()), 1e-3f) << "the turning step stays on the spot";
    steps(1);
    EXPECT_NEAR(heroPosition().z, kHeroSpeed * kStep, 0.01f) << "the next step runs again";
}

}  // namespace

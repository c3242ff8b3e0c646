// Runs and jumps at an enemy: double speed, the attack-distance test made before each step's
// move, the jump height, and the hero held once there.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "game/player/math_func.h"
#include "tests/game_player_moves/moves_fixture.h"

using namespace moves_test;

namespace {

struct Arrival {
    int count = 0;
    glm::vec3 heroAt{0.f};  // where the hero stood when it was raised
};

class ApproachTest : public MovesTest {
protected:
    void listen() {
        mover().AttackDistanceReached.add([this] {
            ++arrival.count;
            arrival.heroAt = heroPosition();
        });
    }
    float distanceTo(const bw::Enemy& enemy) const {
        return bw::MathFunc::GetProjectonDistance(heroPosition(), enemy.transform().position());
    }
    Arrival arrival;
};

TEST_F(ApproachTest, MoveToEnemyRunsAtDoubleSpeedAndStopsInsideAttackDistance) {
    spawnHero();
    bw::Enemy& enemy = spawnEnemy({0, 0, 5});
    steps(1);
    listen();
    mover().SetAttackDistance(kSwordReach);
    mover().MoveToEnemy(enemy);
    steps(10);
    EXPECT_NEAR(heroPosition().z, 2.f * kHeroSpeed * 10 * kStep, 0.05f);
    EXPECT_EQ(animator().getFloat("Speed"), 1.f);
    EXPECT_EQ(arrival.count, 0);

    std::vector<float> before;  // distance at the start of each step
    while (arrival.count == 0 && before.size() < 50) {
        before.push_back(distanceTo(enemy));
        steps(1);
    }
    ASSERT_EQ(arrival.count, 1);
    ASSERT_GE(before.size(), 2u);
    EXPECT_LT(before.back(), kSwordReach) << "judged before the arriving step's move";
    EXPECT_GE(before[before.size() - 2], kSwordReach);
    EXPECT_NEAR(heroPosition().z - arrival.heroAt.z, 2.f * kHeroSpeed * kStep, 0.01f)
        << "the arriving step still moves";
    EXPECT_EQ(animator().getFloat("Speed"), 0.f);

    const glm::vec3 there = heroPosition();
    mover().SetDirection(0.f, 1.f);  // the joystick has no say until the attack ends
    steps(20);
    EXPECT_LT(std::hypot(heroPosition().x - there.x, heroPosition().z - there.z), 1e-3f);
    EXPECT_EQ(arrival.count, 1);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

TEST_F(ApproachTest, ApproachStartedInsideAttackDistanceArrivesAndStillMovesOneStep) {
    spawnHero();
    bw::Enemy& enemy = spawnEnemy({0, 0, 1.3f});
    steps(1);
    listen();
    mover().SetAttackDistance(kSwordReach);
    mover().MoveToEnemy(enemy);
    steps(1);
    EXPECT_EQ(arrival.count, 1);
    EXPECT_NEAR(heroPosition().z, 2.f * kHeroSpeed * kStep, 0.01f);
    EXPECT_EQ(animator().getFloat("Speed"), 0.f);
    steps(10);
    EXPECT_NEAR(heroPosition().z, 2.f * kHeroSpeed * kStep, 0.01f);
    EXPECT_EQ(arrival.count, 1);
}

TEST_F(ApproachTest, JumpToEnemyRisesAlongTheCurveAndLandsWithGravityOn) {
    spawnHero();
    bw::Enemy& enemy = spawnEnemy({0, 0, 6});
    steps(1);
    body().useGravity = false;  // the scene may start the hero without gravity
    listen();
    mover().SetAttackDistance(kSwordReach);
    mover().JumpToEnemy(enemy);
    EXPECT_TRUE(jumper().enabled());
    float highest = 0.f;
    int stepsTaken = 0;
    while (arrival.count == 0 && stepsTaken < 100) {
        steps(1);
        ++stepsTaken;
        highest = std::max(highest, heroPosition().y);
    }
    ASSERT_EQ(arrival.count, 1);
    // Landing point 7 units off; halfway (z 3.5) the curve peaks at 1 x multiplier 2.
    EXPECT_NEAR(highest, 2.f, 0.15f);
    EXPECT_LT(distanceTo(enemy), kSwordReach);
    EXPECT_FALSE(jumper().enabled());
    EXPECT_TRUE(body().useGravity);
    EXPECT_EQ(animator().getFloat("Speed"), 1.f) << "the jump's arriving step keeps the run speed";
    // 4.5 units to cover at 0.2 a step, a little less along the ground while high up.
    EXPECT_GE(stepsTaken, 23) << "flies at double speed";
    EXPECT_LE(stepsTaken, 28);
    steps(100);
    EXPECT_NEAR(heroPosition().y, 0.f, 0.05f) << "falls back to the floor";
    EXPECT_EQ(arrival.count, 1);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

TEST_F(ApproachTest, JumperHeightFollowsProgressAndNeverGoesBack) {
    spawnHero();
    steps(1);
    jumper().StartJump(0.5f, {0, 0, 3});  // landing at z 4
    EXPECT_EQ(jumper().Height(), 0.5f);
    hero->transform().setPosition({0, 0, 1});  // a quarter of the way
    steps(1);
    EXPECT_NEAR(jumper().Height(), 0.5f + 2.f * 0.5f, 1e-3f);
    hero->transform().setPosition({0, 0, 0.2f});  // pushed back: the jump keeps its progress
    steps(1);
    EXPECT_NEAR(jumper().Height(), 1.5f, 1e-3f);
    EXPECT_TRUE(jumper().enabled());
    hero->transform().setPosition({0, 0, 3.9f});  // past 0.95 of the way
    steps(1);
    EXPECT_FALSE(jumper().enabled());
    const float last = jumper().Height();
    hero->transform().setPosition({0, 0, 2});
    steps(1);
    EXPECT_EQ(jumper().Height(), last) << "a finished jump keeps its last height";
}

TEST_F(ApproachTest, ApproachedEnemyDestroyedMidRunLeavesTheHeroStanding) {
    spawnHero();
    bw::Enemy& enemy = spawnEnemy({0, 0, 6});
    steps(1);
    listen();
    mover().SetAttackDistance(kSwordReach);
    mover().MoveToEnemy(enemy);
    steps(5);
    enemy.object().destroy();
    steps(2);
    const glm::vec3 standing = heroPosition();
    steps(10);
    EXPECT_LT(std::hypot(heroPosition().x - standing.x, heroPosition().z - standing.z), 1e-3f);
    EXPECT_EQ(arrival.count, 0);
    EXPECT_EQ(animator().getFloat("Speed"), 0.f);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

}  // namespace

// Patrolling: random points around the origin, or the spawner's hero; leaving the moving states.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/enemy.h"
#include "game/enemies/patrol_state.h"
#include "game/enemies/rest_state.h"
#include "game/player/player.h"
#include "tests/game_enemy_states/states_fixture.h"

namespace states_test {
namespace {

// Checks where a patrolling enemy is sent, when its next point is picked and what leaving patrol
// does to the agent and the animator. makePatroller prepares the machine and ActivateStateMachine
// starts it; a hero has to be handed over before that, because the first point is picked on entry.
// The tests then run frames and compare the agent's destination with the enemy's position, using
// TargetReached to notice arrivals.
class PatrolTest : public StatesTest {
protected:
    // Patrol first; a hand transition leads to a rest.
    Rig makePatroller(glm::vec3 at) {
        // The callback fills patrol, rest and toRest while the enemy is being made, so tests may
        // use them only after this call.
        return makeEnemy({.position = at}, [&](Rig& rig) {
            patrol = add<bw::PatrolState>(*rig.object);
            setField(*patrol, "_agent", "Enemy");
            setField(*patrol, "_animator", "Enemy");
            rest = add<bw::RestState>(*rig.object);
            setField(*rest, "_enemyAnimator", "Enemy");
            toRest = add<HandTransition>(*rig.object);
            target(*toRest, *rest);
            transitions(*patrol, {toRest});
            first(rig, *patrol);
        });
    }
    bw::PatrolState* patrol = nullptr;
    bw::RestState* rest = nullptr;
    HandTransition* toRest = nullptr;
};

TEST_F(PatrolTest, WithoutAHeroItWalksBetweenRandomPointsNearTheOrigin) {
    Rig rig = makePatroller({3.f, 0.f, -2.f});
    int reached = 0;
    bool reachedThisFrame = false;
    glm::vec3 reachedPoint{0.f};
    patrol->TargetReached.add([&] {
        ++reached;
        reachedThisFrame = true;
        // The event comes before the next point is picked, so the destination is still the point
        // just reached.
        reachedPoint = rig.agent->destination();
        EXPECT_LT(flatDistance(rig.object->transform().position(), reachedPoint), 1.f);
    });
    rig.enemy->ActivateStateMachine();
    frames(1);
    EXPECT_TRUE(patrol->enabled());
    EXPECT_FLOAT_EQ(rig.animator->getFloat("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(rig.agent->speed(), 3.f);

    float minX = 0.f, maxX = 0.f, minZ = 0.f, maxZ = 0.f;
    // 40 s of walking. The longest leg, a diagonal of the 10 by 10 square, is about 14.1 units or
    // 4.7 s at speed 3, which leaves ample time for the five arrivals asked for below.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        const glm::vec3 d = rig.agent->destination();
        // Each axis is bounded on its own, so the points fill a square: (5, 5) is allowed although
        // it lies about 7.1 from the origin.
        ASSERT_LE(std::abs(d.x), 5.f + 1e-4f);
        ASSERT_LE(std::abs(d.z), 5.f + 1e-4f);
        minX = std::min(minX, d.x);
        maxX = std::max(maxX, d.x);
        minZ = std::min(minZ, d.z);
        maxZ = std::max(maxZ, d.z);
        // Cleared before each frame, so that a set flag means an arrival in this very frame.
        reachedThisFrame = false;
        frames(1);
        if (reachedThisFrame) {
            EXPECT_GT(flatDistance(rig.agent->destination(), reachedPoint), 1e-3f) << "the next point comes at once";
        }
    }
    EXPECT_GE(reached, 5);
    EXPECT_GT(maxX - minX, 2.f) << "the points are spread, not fixed";
    EXPECT_GT(maxZ - minZ, 2.f);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(PatrolTest, WithTheSpawnersHeroItWalksToWhereHeStoodWhenThePointWasPicked) {
    bw::Player& hero = makeHero({8.f, 0.f, 6.f});
    Rig rig = makePatroller({-4.f, 0.f, -4.f});
    rig.enemy->SetTarget(&hero);
    rig.enemy->ActivateStateMachine();
    frames(1);
    EXPECT_LT(flatDistance(rig.agent->destination(), {8.f, 0.f, 6.f}), 1e-3f);

    // The hero moves 12 units while the enemy is still on its way to his old place.
    hero.transform().setPosition({8.f, 0.f, -6.f});
    frames(30);
    EXPECT_LT(flatDistance(rig.agent->destination(), {8.f, 0.f, 6.f}), 1e-3f) << "still walking to the old point";

    // The first leg is about 15.6 units, a little over 5 s at speed 3, well within the limit.
    ASSERT_TRUE(runUntil([&] { return flatDistance(rig.agent->destination(), {8.f, 0.f, -6.f}) < 1e-3f; }, 15.f))
        << "a new point is picked on arrival, where the hero is now";
    // The enemy is still beside the old point when the new one appears, so the arrival caused the
    // pick and not the hero's move.
    EXPECT_LT(flatDistance(rig.object->transform().position(), {8.f, 0.f, 6.f}), 1.f);
}

TEST_F(PatrolTest, LeavingStopsTheAgentAndTheWalkAnimation) {
    bw::Player& hero = makeHero({15.f, 0.f, 0.f});  // a long walk, so it is at full speed when stopped
    Rig rig = makePatroller({0.f, 0.f, 0.f});
    rig.enemy->SetTarget(&hero);
    rig.enemy->ActivateStateMachine();
    frames(40);
    // Without real speed at this point, the braking checks below would prove nothing.
    ASSERT_GT(glm::length(rig.agent->velocity()), 2.5f);
    // Fire only raises the request; the machine changes state during the next frame.
    toRest->Fire();
    frames(1);
    EXPECT_TRUE(rest->enabled());
    EXPECT_FALSE(patrol->enabled());
    EXPECT_FLOAT_EQ(rig.animator->getFloat("Speed"), 0.f);
    const glm::vec3 stoppedAt = rig.object->transform().position();
    frames(60);
    EXPECT_LT(glm::length(rig.agent->velocity()), 0.05f);
    EXPECT_LT(flatDistance(rig.object->transform().position(), stoppedAt), 0.6f) << "it brakes where it was";
}

}  // namespace
}  // namespace states_test

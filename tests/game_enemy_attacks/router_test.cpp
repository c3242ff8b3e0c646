// The attack router: the sword when the hero is close, otherwise pursuit or the bow with equal
// odds; the turn towards the hero and Routed half a second after entry; the spawner's hero when
// the enemy saw none, and holding still with neither.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/random/random.h"
#include "game/enemies/attacks_router.h"
#include "game/enemies/enemy.h"
#include "game/enemies/hit_state.h"
#include "game/enemies/pursuit_state.h"
#include "game/enemies/shoot_state.h"
#include "game/player/player.h"
#include "tests/game_enemy_attacks/attacks_fixture.h"

namespace attacks_test {
namespace {

// Enters and leaves the router by hand, and checks both the route it picks on entry and the Routed
// event that announces a route later. Tests place a hero, make an enemy, run a few frames so that
// sight can take the hero in, and then enter the router. Those that care about the event call
// listen before entering, so routed collects the states it passes along with their times. The
// distance suite runs no frames between entry and exit, so it looks at the choice alone.
struct Routing {
    bw::State* state;
    double at;
};

class RouterTest : public AttacksTest {
protected:
    void listen(Rig& rig) {
        // A null state is recorded too, which lets a test tell an event that names no route from
        // an event that never came.
        rig.router->Routed.add([this](bw::State* s) { routed.push_back({s, now()}); });
    }
    float yawOf(const Rig& rig) const {
        // Signed around the up axis from world forward (+z): a hero at +x gives 90, one at -x
        // gives -90.
        return eng::signedAngle(eng::kForward, rig.object->transform().forward(), eng::kUp);
    }

    std::vector<Routing> routed;
};

struct DistanceCase {
    const char* name;
    float distance;
    bool close;
};

class RouterDistanceTest : public RouterTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(RouterDistanceTest, PicksTheSwordBelowTheLongAttackDistanceAndPursuitOrBowAtRandomBeyond) {
    const DistanceCase c = GetParam();
    makeHero({0.f, 0.f, c.distance});
    Rig rig = makeEnemy();
    frames(3);
    int hit = 0, pursuit = 0, shoot = 0;
    const int entries = 400;
    for (int i = 0; i < entries; ++i) {
        // The choice is ready as soon as EnterState returns, so 400 draws need no simulated time.
        rig.router->EnterState();
        bw::State* next = rig.router->NextState();
        // Each comparison adds 0 or 1. A null or unexpected state adds to none of the counters and
        // shows up as a total below 400.
        hit += next == rig.hitState;
        pursuit += next == rig.pursuitState;
        shoot += next == rig.shootState;
        rig.router->Exit();
        EXPECT_EQ(rig.router->NextState(), nullptr) << "cleared on exit";
    }
    if (c.close) {
        EXPECT_EQ(hit, entries);
    } else {
        EXPECT_EQ(hit, 0);
        EXPECT_EQ(pursuit + shoot, entries);
        // Fair odds give about 200 of each with a standard deviation of 10, so 150 lies five
        // deviations below. One-in-three odds would give about 133 and fail.
        EXPECT_GT(pursuit, 150);
        EXPECT_GT(shoot, 150);
    }
}

// The sword's range excludes its limit: a hero at exactly 5 already gets pursuit or the bow.
INSTANTIATE_TEST_SUITE_P(Distances, RouterDistanceTest,
                         ::testing::Values(DistanceCase{"JustInside", 4.9f, true}, DistanceCase{"AtTheLimit", 5.f, false},
                                           DistanceCase{"Far", 8.f, false}),
                         [](const ::testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

TEST_F(RouterTest, TurnsToTheHeroAndNamesTheRouteHalfASecondAfterEntry) {
    bw::Player& hero = makeHero({3.f, 0.f, 0.f});  // to its right, close
    Rig rig = makeEnemy();
    listen(rig);
    frames(3);
    const double entered = now();
    rig.router->EnterState();
    EXPECT_EQ(rig.router->Target(), &hero);
    EXPECT_EQ(rig.router->NextState(), rig.hitState);
    // 0.4 s falls between the end of the turn and Routed at 0.5 s, so both can be checked here.
    runFor(0.4f);
    EXPECT_NEAR(yawOf(rig), 90.f, 0.5f) << "faces the hero once the turn is over";
    EXPECT_TRUE(routed.empty());
    ASSERT_TRUE(runUntil([&] { return !routed.empty(); }, 0.5f));
    EXPECT_EQ(routed[0].state, rig.hitState);
    EXPECT_NEAR(routed[0].at - entered, 0.5, 1.5 / 60);
    runFor(1.f);
    EXPECT_EQ(routed.size(), 1u);
}

TEST_F(RouterTest, LeftEarlyItForgetsItsChoiceAndRoutesNowhere) {
    makeHero({0.f, 0.f, 2.f});
    Rig rig = makeEnemy();
    listen(rig);
    frames(3);
    rig.router->EnterState();
    runFor(0.2f);
    rig.router->Exit();
    EXPECT_EQ(rig.router->NextState(), nullptr);
    runFor(0.5f);
    // Exit clears the choice but does not cancel the pending event: 0.7 s after entry it has still
    // come once, carrying null.
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_EQ(routed[0].state, nullptr);
}

TEST_F(RouterTest, RoutesAgainstTheSpawnersHeroWhenItSawNone) {
    bw::Player& hero = makeHero({-3.f, 0.f, 0.f});
    // A sight radius of 1 cannot reach a hero 3 units away, so only SetTarget supplies him.
    Rig rig = makeEnemy({.sightRadius = 1.f});
    rig.enemy->SetTarget(&hero);
    listen(rig);
    frames(3);
    rig.router->EnterState();
    EXPECT_EQ(rig.router->Target(), &hero);
    EXPECT_EQ(rig.router->NextState(), rig.hitState);
    runFor(0.6f);
    EXPECT_NEAR(yawOf(rig), -90.f, 0.5f);
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_EQ(routed[0].state, rig.hitState);
}

TEST_F(RouterTest, WithNoHeroAtAllItHoldsStillAndRoutesToPursuitWithoutADraw) {
    makeHero({0.f, 0.f, 40.f});  // never seen, never handed over
    Rig rig = makeEnemy();
    listen(rig);
    frames(3);
    // A copy, not a reference, so it keeps the generator's state from before the entry.
    const eng::Random before = (*tw)->random();
    rig.router->EnterState();
    EXPECT_EQ(rig.router->Target(), nullptr);
    EXPECT_EQ(rig.router->NextState(), rig.pursuitState);
    runFor(0.6f);
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_EQ(routed[0].state, rig.pursuitState);
    EXPECT_NEAR(yawOf(rig), 0.f, 1e-3f);
    EXPECT_EQ(rig.object->transform().position(), glm::vec3(0.f));
    // nextU64 advances the generator it is called on, hence a second, non-const copy.
    eng::Random untouched = before;
    EXPECT_EQ(untouched.nextU64(), (*tw)->random().nextU64()) << "no route was drawn";
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace attacks_test

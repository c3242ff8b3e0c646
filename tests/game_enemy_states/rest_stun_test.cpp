// Resting between patrol points, and the knock-back of a pushed enemy with its way back to pursuit.
#include <initializer_list>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/enemy.h"
#include "game/enemies/patrol_after_rest_transition.h"
#include "game/enemies/patrol_state.h"
#include "game/enemies/pursuit_after_stun_transition.h"
#include "game/enemies/pursuit_state.h"
#include "game/enemies/rest_state.h"
#include "game/enemies/rest_transition.h"
#include "game/enemies/stun_state.h"
#include "game/enemies/stun_transition.h"
#include "tests/game_enemy_states/states_fixture.h"

namespace states_test {
namespace {

// Checks states that end by time: the rest between patrol points and the stun of a pushed enemy.
// One test lets a whole patrol run with random rests, while another switches the rest clock on and
// off by itself with long frames. StunTest starts from an enemy already in pursuit with no hero,
// hits it through TryTakeDamage and follows the machine from there. States change only on frames,
// so the time limits are written as multiples of this length of one frame.
constexpr float kFrame = 1.f / 60.f;

TEST_F(StatesTest, PatrolRestsAtAboutHalfThePointsForTheRestTime) {
    bw::PatrolState* patrol = nullptr;
    bw::RestState* rest = nullptr;
    Rig rig = makeEnemy({}, [&](Rig& r) {
        patrol = add<bw::PatrolState>(*r.object);
        setField(*patrol, "_agent", "Enemy");
        setField(*patrol, "_animator", "Enemy");
        rest = add<bw::RestState>(*r.object);
        setField(*rest, "_enemyAnimator", "Enemy");
        auto* toRest = add<bw::RestTransition>(*r.object);
        target(*toRest, *rest);
        auto* toPatrol = add<bw::PatrolAfterRestTransition>(*r.object);
        target(*toPatrol, *patrol);
        // Patrol may go to rest on arrival, and rest has no way out but its clock.
        transitions(*patrol, {toRest});
        transitions(*rest, {toPatrol});
        first(r, *patrol);
    });
    int arrivals = 0;
    patrol->TargetReached.add([&] { ++arrivals; });
    rig.enemy->ActivateStateMachine();

    int rests = 0;
    double restStart = 0;
    bool resting = false;
    // 90 s give enough arrivals for at least two rests and at least one point passed without
    // resting, whatever the exact draws.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        frames(1);
        // Comparing with the previous frame's value catches the start of a rest once; the block
        // below catches its end the same way.
        if (rest->enabled() && !resting) {
            ++rests;
            restStart = now();
            EXPECT_FLOAT_EQ(rig.animator->getFloat("Speed"), 0.f);
        }
        if (!rest->enabled() && resting) {
            EXPECT_TRUE(patrol->enabled());
            EXPECT_GE(now() - restStart, 2.0);
            // The clock has to exceed 2 s and the machine then has to switch, so up to four extra
            // frames are allowed, about 2.07 s in all.
            EXPECT_LE(now() - restStart, 2.0 + 4 * kFrame);
        }
        resting = rest->enabled();
    }
    EXPECT_GE(rests, 2);
    EXPECT_LT(rests, arrivals) << "a draw above 5 keeps the enemy patrolling";
    EXPECT_EQ(errors(), 0) << logText();
}

// The rest clock counts frames: with 0.5 s frames and a 2 s rest it counts 0.5 .. 2.5 over five
// frames and fires on the sixth; a rest cut short keeps its time for the next one.
TEST_F(StatesTest, RestClockFiresOnTheFirstFrameAboveItsDelayAndKeepsCutShortTime) {
    (*tw)->time().setMaximumDeltaTime(1.f);  // long frames are not clamped here
    // There is no state machine on this object; setEnabled plays the part of entering and leaving
    // the rest.
    auto* clock = add<bw::PatrolAfterRestTransition>(*scene->createObject("Rester"));
    // Returns the number of the frame, counted from 1, on which the flag first shows. A clock that
    // stays silent gives -1 after 20 frames, so the comparison fails instead of the loop running
    // on.
    auto framesUntilFired = [&] {
        for (int frame = 1; frame <= 20; ++frame) {
            frames(1, 0.5f);
            if (clock->NeedTransite) return frame;
        }
        return -1;
    };
    clock->setEnabled(true);
    // The fourth frame reaches exactly 2.0, which is not above the delay; the fifth makes 2.5, and
    // the sixth notices it.
    EXPECT_EQ(framesUntilFired(), 6);
    clock->setEnabled(false);
    clock->setEnabled(true);
    // Enabling the clock again clears the flag, otherwise the next rest would end at once.
    EXPECT_FALSE(clock->NeedTransite);
    EXPECT_EQ(framesUntilFired(), 6) << "the count started again from 0";

    // Another off and on clears the fired flag, so the next count begins at 0.
    clock->setEnabled(false);
    clock->setEnabled(true);
    frames(3, 0.5f);  // 1.5 s, then the rest is cut short
    // Switching off before the clock has fired keeps the 1.5 s, unlike the restart after firing
    // above.
    clock->setEnabled(false);
    frames(4, 0.5f);  // not counted while disabled
    clock->setEnabled(true);
    EXPECT_EQ(framesUntilFired(), 3) << "2.0, 2.5, then fired";
}

class StunTest : public StatesTest {
protected:
    // An enemy at the origin facing +z, holding its ground in pursuit (no hero anywhere);
    // pushes stun it (also while stunned), and the stun leads back to pursuit.
    void SetUp() override {
        rig = makeEnemy({}, [&](Rig& r) {
            pursuit = add<bw::PursuitState>(*r.object);
            stun = add<bw::StunState>(*r.object);
            for (bw::MoveState* s : std::initializer_list<bw::MoveState*>{pursuit, stun}) {
                setField(*s, "_agent", "Enemy");
                setField(*s, "_animator", "Enemy");
            }
            auto* pushed = add<bw::StunTransition>(*r.object);
            setField(*pushed, "_stunState", "Enemy");
            target(*pushed, *stun);
            // The first push transition serves pursuit only. Stun needs one of its own, leading
            // back to itself, so that another push restarts it.
            auto* pushedAgain = add<bw::StunTransition>(*r.object);
            setField(*pushedAgain, "_stunState", "Enemy");
            target(*pushedAgain, *stun);
            auto* recovered = add<bw::PursuitAfterStunTransition>(*r.object);
            setField(*recovered, "_stunDuratin", 1.5f);
            target(*recovered, *pursuit);
            transitions(*pursuit, {pushed});
            transitions(*stun, {pushedAgain, recovered});
            first(r, *pursuit);
        });
        rig.enemy->ActivateStateMachine();
        // The tests begin with the enemy standing still at the origin, which gives their positions
        // and directions a known start.
        frames(5);
    }
    void push(glm::vec3 from) {
        bool isDie = false;
        rig.enemy->TryTakeDamage(1.f, from, isDie, true);
        // A failed assertion leaves only this helper, and the calling test carries on.
        ASSERT_FALSE(isDie);
    }
    Rig rig;
    bw::PursuitState* pursuit = nullptr;
    bw::StunState* stun = nullptr;
};

TEST_F(StunTest, PushedFromTheFrontItSlidesBackThreeUnitsFacingTheHitThenPursuesAgain) {
    ASSERT_TRUE(pursuit->enabled());
    push({0.f, 0.f, 2.f});
    frames(1);
    ASSERT_TRUE(stun->enabled());
    const double stunnedAt = now();
    // The hit came from z = 2, so the enemy is sent 3 units the other way, from 0 to z = -3.
    EXPECT_LT(flatDistance(rig.agent->destination(), {0.f, 0.f, -3.f}), 0.01f);
    // At least 2.5 units/s, or about 0.042 units in this single frame.
    EXPECT_LT(rig.object->transform().position().z, -2.5f * kFrame) << "sliding at full speed from the first frame";
    // The state's frame work starts on the frame after its entry; the agent may turn it by one
    // frame's worth (120 degrees/s) before that.
    EXPECT_LE(yawOffDegrees(*rig.object, {0.f, 0.f, 1.f}), 120.f * kFrame + 0.01f);
    // After this frame the state holds the facing itself, so the loop can use the much tighter
    // bound.
    frames(1);

    // The 3 s cap keeps a stun that does not end from looping forever; the pursuit check after the
    // loop then fails.
    while (stun->enabled() && now() - stunnedAt < 3.0) {
        ASSERT_LT(yawOffDegrees(*rig.object, {0.f, 0.f, 1.f}), 0.01f) << "turned at " << now() - stunnedAt << " s";
        frames(1);
    }
    EXPECT_TRUE(pursuit->enabled());
    EXPECT_NEAR(now() - stunnedAt, 1.5, 2.5 * kFrame);
    EXPECT_NEAR(rig.object->transform().position().z, -3.f, 0.6f);
    EXPECT_NEAR(rig.object->transform().position().x, 0.f, 0.05f);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(StunTest, APushDuringTheStunRestartsItAwayFromTheNewHit) {
    push({0.f, 0.f, 2.f});
    // 20 frames are a third of a second, well inside the 1.5 s stun.
    frames(20);
    ASSERT_TRUE(stun->enabled());
    const glm::vec3 at = rig.object->transform().position();
    // The hit is placed relative to the enemy, so it comes straight from +x however far the slide
    // has gone. From (0, 0, -1), for example, it would strike from (2, 0, -1) and send the enemy
    // to (-3, 0, -1).
    push(at + glm::vec3(2.f, 0.f, 0.f));
    frames(1);
    EXPECT_TRUE(stun->enabled());
    EXPECT_LT(flatDistance(rig.agent->destination(), at + glm::vec3(-3.f, 0.f, 0.f)), 0.1f)
        << "away from the new attack point, recorded before the transition fired";
    frames(30);
    // The slide now goes sideways while the enemy keeps looking along +z, so a restart does not
    // turn it to the new attack point.
    EXPECT_LT(yawOffDegrees(*rig.object, {0.f, 0.f, 1.f}), 0.01f) << "still the facing of the first hit";
    EXPECT_LT(rig.object->transform().position().x, at.x - 0.5f);
}

TEST_F(StunTest, AHitWithoutPushOrAKillDoesNotStun) {
    bool isDie = false;
    rig.enemy->TryTakeDamage(1.f, {0.f, 0.f, 2.f}, isDie, false);
    frames(2);
    EXPECT_TRUE(pursuit->enabled());
    // This hit does ask for a push, but it kills, and death wins over the stun.
    rig.enemy->TryTakeDamage(100.f, {0.f, 0.f, 2.f}, isDie, true);
    ASSERT_TRUE(isDie);
    frames(2);
    EXPECT_FALSE(stun->enabled());
    EXPECT_FALSE(pursuit->enabled()) << "the dead enemy's machine stopped";
}

}  // namespace
}  // namespace states_test

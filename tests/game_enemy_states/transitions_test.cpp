// Every enemy transition: what fires it, what does not, and that its flag survives its disabling
// and is cleared when its state is entered again (the router's follower, which fires on entry
// while the router holds a choice, has its own test).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/event/event.h"
#include "game/enemies/attack_starter.h"
#include "game/enemies/attack_state.h"
#include "game/enemies/attack_transition.h"
#include "game/enemies/attacks_router.h"
#include "game/enemies/captured_transition.h"
#include "game/enemies/die_transition.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/enemies/hit_state.h"
#include "game/enemies/patrol_after_captured_transition.h"
#include "game/enemies/patrol_after_pursuit_transition.h"
#include "game/enemies/patrol_state.h"
#include "game/enemies/pursuit_after_attack_transition.h"
#include "game/enemies/pursuit_after_stun_transition.h"
#include "game/enemies/pursuit_state.h"
#include "game/enemies/pursuit_transition.h"
#include "game/enemies/rest_transition.h"
#include "game/enemies/route_attack_transition.h"
#include "game/enemies/shoot_state.h"
#include "game/enemies/state_after_attack_route_transiton.h"
#include "game/enemies/stun_state.h"
#include "game/enemies/stun_transition.h"
#include "game/enemies/timer.h"
#include "game/player/player.h"
#include "tests/game_enemy_states/states_fixture.h"

namespace states_test {

// An attack whose weapon ends at once: entering it runs only the reload wait before AttackEnded.
class InstantAttack : public bw::AttackState {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::AttackState::declareFields(f);
    }

protected:
    // The hero is ignored and the reload wait starts straight away, so the time from EnterState to
    // AttackEnded is the reload delay alone.
    void AttackTarget(bw::Player&) override { StartReloadAttack(); }
};
BW_REGISTER_COMPONENT(InstantAttack);

namespace {

// One step at 60 frames a second. Tests stop two frames short of a delay or run two frames past
// it, so rounding to whole frames cannot decide the result.
constexpr float kFrame = 1.f / 60.f;
// About 25.5 units from an enemy at the origin, well outside its sight, yet still on the floor,
// which ends at 20 on each axis.
const glm::vec3 kFar{18.f, 0.f, 18.f};
const glm::vec3 kInSight{4.f, 0.f, 0.f};  // sight radius 6
const glm::vec3 kInReach{1.f, 0.f, 0.f};  // reach radius 1.5

// Declared early because the two types need each other: the callbacks below take the fixture, and
// the fixture takes FiringCase as its test parameter.
class TransitionTest;

// How one transition is made (while the enemy is being built), and what does and does not fire it.
struct FiringCase {
    const char* name;
    // Runs inside makeEnemy, before the fixture's own rig is assigned, so it must use the Rig it
    // is handed and not t.rig. It returns the transition still disabled.
    std::function<bw::Transition*(TransitionTest&, Rig&)> make;
    // May be null, as may notFire; the test skips a null one. The other two callbacks are called
    // unchecked and must be set.
    std::function<void(TransitionTest&)> prepare;   // before the transition is enabled
    std::function<void(TransitionTest&)> fire;
    std::function<void(TransitionTest&)> notFire;   // a near miss that must leave the flag down
};

// GoogleTest finds this by overload and prints the case name in reports; otherwise it would dump
// the bytes of the struct.
void PrintTo(const FiringCase& c, std::ostream* os) { *os << c.name; }

class TransitionTest : public StatesTest, public ::testing::WithParamInterface<FiringCase> {
public:
    using StatesTest::add;
    using StatesTest::frames;
    using StatesTest::runFor;
    void moveHero(glm::vec3 p) {
        hero->transform().setPosition(p);
        // Moving the transform alone raises nothing: the frames let physics notice the hero
        // entering or leaving a trigger volume.
        frames(3);
    }
    // One point of damage against the default 10 health, so the enemy survives. That lets the Die
    // case use a hit as its near miss. Whether the blow was fatal is not looked at.
    void hit(bool isPushed) {
        bool isDie = false;
        rig.enemy->TryTakeDamage(1.f, {0.f, 0.f, 2.f}, isDie, isPushed);
    }
    Rig rig;
    bw::Player* hero = nullptr;
    InstantAttack* attack = nullptr;
};

// The state machine is not started here. Switching the transition on and off by hand stands for
// entering and leaving its state, so each step of the flag can be checked alone.
TEST_P(TransitionTest, FiresOnItsTriggerKeepsTheFlagWhileDisabledAndClearsItOnReentry) {
    const FiringCase& c = GetParam();
    bw::Transition* t = nullptr;
    // The hero starts out of range, so neither volume holds him when the enemy appears and the
    // case alone decides when he comes near.
    hero = &makeHero(kFar);
    rig = makeEnemy({}, [&](Rig& r) { t = c.make(*this, r); });
    frames(3);
    if (c.prepare) c.prepare(*this);
    t->setEnabled(true);
    EXPECT_FALSE(t->NeedTransite);
    if (c.notFire) {
        // The near miss comes first, while the flag is still down. After fire it could prove
        // nothing, since the flag stays up until the next entry.
        c.notFire(*this);
        EXPECT_FALSE(t->NeedTransite) << "a near miss";
    }
    c.fire(*this);
    EXPECT_TRUE(t->NeedTransite);
    t->setEnabled(false);
    EXPECT_TRUE(t->NeedTransite) << "disabling keeps the flag";
    t->setEnabled(true);
    EXPECT_FALSE(t->NeedTransite) << "cleared when its state is entered again";
    EXPECT_EQ(errors(), 0) << logText();
}

// Each near miss differs from its trigger in one respect. Attack needs the hero at 1, inside the
// 1.5 reach, and must ignore him at 4; Pursuit fires at 4 and not at 8, with a sight radius of 6.
// PatrolAfterPursuit works the other way: the hero is first brought into sight, a move to 5 keeps
// him there, and only leaving fires. Freed fires when raised with 4 but not with 0.
const FiringCase kFiringCases[] = {
    {"Attack", [](TransitionTest& t, Rig& r) { return t.add<bw::AttackTransition>(*r.object); }, nullptr,
     [](TransitionTest& t) { t.moveHero(kInReach); }, [](TransitionTest& t) { t.moveHero(kInSight); }},
    {"Captured", [](TransitionTest& t, Rig& r) { return t.add<bw::CapturedTransition>(*r.object); }, nullptr,
     [](TransitionTest& t) { t.rig.enemy->Capture(); }, [](TransitionTest& t) { t.hit(true); }},
    {"Die", [](TransitionTest& t, Rig& r) { return t.add<bw::DieTransition>(*r.object); }, nullptr,
     [](TransitionTest& t) { t.rig.enemy->Kill(); }, [](TransitionTest& t) { t.hit(true); }},
    {"PatrolAfterCaptured", [](TransitionTest& t, Rig& r) { return t.add<bw::PatrolAfterCapturedTransition>(*r.object); },
     nullptr, [](TransitionTest& t) { t.rig.enemy->Freed.raise(4.f); },
     [](TransitionTest& t) { t.rig.enemy->Freed.raise(0.f); }},
    {"PatrolAfterPursuit", [](TransitionTest& t, Rig& r) { return t.add<bw::PatrolAfterPursuitTransition>(*r.object); },
     [](TransitionTest& t) { t.moveHero(kInSight); }, [](TransitionTest& t) { t.moveHero(kFar); },
     [](TransitionTest& t) { t.moveHero({5.f, 0.f, 0.f}); }},
    {"Pursuit",
     [](TransitionTest& t, Rig& r) {
         auto* p = t.add<bw::PursuitTransition>(*r.object);
         setField(*p, "_visibilityRange", "Enemy/Sight");
         return p;
     },
     nullptr, [](TransitionTest& t) { t.moveHero(kInSight); }, [](TransitionTest& t) { t.moveHero({8.f, 0.f, 0.f}); }},
    {"Stun",
     [](TransitionTest& t, Rig& r) {
         // The stun state is there only for the reference below to resolve to. It is never
         // entered: the hit itself must raise the flag, and only when it pushes.
         t.add<bw::StunState>(*r.object);
         auto* s = t.add<bw::StunTransition>(*r.object);
         setField(*s, "_stunState", "Enemy");
         return s;
     },
     nullptr, [](TransitionTest& t) { t.hit(true); }, [](TransitionTest& t) { t.hit(false); }},
    {"PursuitAfterAttack",
     [](TransitionTest& t, Rig& r) {
         // Kept on the fixture because the fire and near-miss callbacks have to enter this state
         // themselves.
         t.attack = t.add<InstantAttack>(*r.object);
         auto* p = t.add<bw::PursuitAfterAttackTransition>(*r.object);
         setField(*p, "_state", "Enemy");
         return p;
     },
     nullptr,
     [](TransitionTest& t) {
         t.attack->EnterState();
         t.runFor(1.f + 2 * kFrame);  // the reload delay
     },
     [](TransitionTest& t) {
         // Stops at about 0.967 s of the 1 s reload, so the attack has not ended. The fire step
         // then enters the state again and waits about 1.033 s, by which time the flag must be up.
         t.attack->EnterState();
         t.runFor(1.f - 2 * kFrame);
     }},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Transitions, TransitionTest, ::testing::ValuesIn(kFiringCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The hero starts at 4, in sight but out of reach, so the enemy has to walk before its first
// attack. After that the two states must alternate for 8 simulated seconds without the hero
// moving.
TEST_F(StatesTest, PursuitAndAttackTakeTurnsWhileTheHeroStaysWithinReach) {
    bw::PursuitState* pursuit = nullptr;
    InstantAttack* attack = nullptr;
    bw::Player& hero = makeHero({4.f, 0.f, 0.f});
    Rig rig = makeEnemy({}, [&](Rig& r) {
        pursuit = add<bw::PursuitState>(*r.object);
        setField(*pursuit, "_agent", "Enemy");
        setField(*pursuit, "_animator", "Enemy");
        attack = add<InstantAttack>(*r.object);
        auto* reached = add<bw::AttackTransition>(*r.object);
        target(*reached, *attack);
        auto* ended = add<bw::PursuitAfterAttackTransition>(*r.object);
        setField(*ended, "_state", refTo<bw::AttackState>(*attack));
        target(*ended, *pursuit);
        transitions(*pursuit, {reached});
        transitions(*attack, {ended});
        first(r, *pursuit);
    });
    // The target is set before the machine starts, so the first state already has a hero to chase.
    rig.enemy->SetTarget(&hero);
    rig.enemy->ActivateStateMachine();
    std::vector<double> attacks;
    bool attacking = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        frames(1);
        // Records only the frame on which the attack becomes enabled. An attack lasting many
        // frames thus counts once.
        if (attack->enabled() && !attacking) attacks.push_back(now());
        attacking = attack->enabled();
        ASSERT_NE(attack->enabled(), pursuit->enabled()) << "exactly one state runs";
    }
    // Three entries give at least two gaps to measure. With fewer, the loop below would check
    // little or nothing.
    ASSERT_GE(attacks.size(), 3u);
    // The gaps are differences of accumulated times, so a tiny tolerance keeps rounding from
    // failing a gap of exactly one second.
    for (size_t i = 1; i < attacks.size(); ++i)
        EXPECT_GE(attacks[i] - attacks[i - 1], 1.0 - 1e-6) << "one attack per reload and reach reload";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(StatesTest, StateAfterAttackRouteTakesTheRoutedStateAndTheHeldChoiceAtOnce) {
    bw::AttacksRouter* router = nullptr;
    bw::HitState* hit = nullptr;
    bw::StateAfterAttackRouteTransiton* follow = nullptr;
    bw::Player& hero = makeHero({3.f, 0.f, 0.f});
    Rig rig = makeEnemy({}, [&](Rig& r) {
        hit = add<bw::HitState>(*r.object);
        // The router refers to both possible outcomes, so both states must exist even though only
        // the hit state is expected here.
        add<bw::PursuitState>(*r.object);
        router = add<bw::AttacksRouter>(*r.object);
        setField(*router, "_hitState", "Enemy");
        setField(*router, "_pursuitState", "Enemy");
        follow = add<bw::StateAfterAttackRouteTransiton>(*r.object);
        setField(*follow, "_attacksRouter", "Enemy");
    });
    rig.enemy->SetTarget(&hero);
    follow->setEnabled(true);
    // Before the router has chosen, the follower has no target and reports null, so callers must
    // check NeedTransite first.
    EXPECT_EQ(follow->TargetState(), nullptr);
    router->EnterState();
    // The choice is expected half a second after entry; two more frames bring the wait to about
    // 0.533 s.
    runFor(0.5f + 2 * kFrame);
    ASSERT_TRUE(follow->NeedTransite);
    EXPECT_EQ(follow->TargetState(), hit) << "the hero is 3 units away: the sword";

    // Entered again while the router still holds its choice: it fires at once, towards it.
    follow->setEnabled(false);
    follow->setEnabled(true);
    EXPECT_TRUE(follow->NeedTransite);
    EXPECT_EQ(follow->TargetState(), hit);

    // Once the router is left its choice is gone: nothing fires on entry.
    router->Exit();
    follow->setEnabled(false);
    follow->setEnabled(true);
    EXPECT_FALSE(follow->NeedTransite);
    EXPECT_EQ(errors(), 0) << logText();
}

// With an even chance, 400 draws average 200 with a standard deviation of 10. The limits of 150
// and 250 lie five deviations away, so an honest draw practically never fails the test.
TEST_F(StatesTest, RestTransitionFollowsEachArrivalsDrawAboutHalfOfTheTime) {
    bw::PatrolState* patrol = nullptr;
    bw::RestTransition* rest = nullptr;
    makeEnemy({}, [&](Rig& r) {
        patrol = add<bw::PatrolState>(*r.object);
        rest = add<bw::RestTransition>(*r.object);
    });
    // Only the listener is enabled. The patrol state stays off and its arrival event is raised by
    // hand, so no walking is needed.
    rest->setEnabled(true);
    int rests = 0, setBackDown = 0;
    for (int arrival = 0; arrival < 400; ++arrival) {
        // The flag is read before the arrival to catch a drop from true to false. About a quarter
        // of the arrivals should show one, when a success is followed by a failure.
        const bool before = rest->NeedTransite;
        patrol->TargetReached.raise();
        rests += rest->NeedTransite;
        setBackDown += before && !rest->NeedTransite;
    }
    EXPECT_GT(rests, 150);
    EXPECT_LT(rests, 250);
    EXPECT_GT(setBackDown, 0) << "a failed draw clears the flag again";
}

// The timer starts at 0 and the entry at 0.8 restarts it, moving the end from 1.0 to 1.8. The flag
// must be down at 1.3 and up at about 1.83.
TEST_F(StatesTest, RouteAttackRestartsItsTimerOnEntryAndFiresOneFullDelayLater) {
    bw::Timer* timer = nullptr;
    bw::RouteAttackTransition* route = nullptr;
    makeEnemy({}, [&](Rig& r) {
        // Added enabled, unlike the states and transitions, because it has to count whether or not
        // the transition is on.
        timer = r.object->addComponent<bw::Timer>();
        setField(*timer, "_delay", 1.f);
        route = add<bw::RouteAttackTransition>(*r.object);
        setField(*route, "_attackTimer", "Enemy");
    });
    timer->StartCounting();
    runFor(0.8f);
    route->setEnabled(true);
    runFor(0.5f);  // past the end of the countdown started before
    EXPECT_FALSE(route->NeedTransite) << "the entry restarted the countdown";
    runFor(0.5f + 2 * kFrame);
    EXPECT_TRUE(route->NeedTransite);

    route->setEnabled(false);
    timer->StartCounting();
    // Long enough for another whole countdown to end while the transition is off; neither its
    // start nor its end may lower the flag.
    runFor(1.5f);
    EXPECT_TRUE(route->NeedTransite) << "no longer listening: the flag is only cleared by the next entry";
}

// The first wait brackets the 0.5 s delay, with the flag down at about 0.467 s and up at about
// 0.517 s.
TEST_F(StatesTest, StunWaitIsNotCancelledByLeavingAndIsClearedByTheNextEntry) {
    bw::PursuitAfterStunTransition* recover = nullptr;
    makeEnemy({}, [&](Rig& r) {
        recover = add<bw::PursuitAfterStunTransition>(*r.object);
        setField(*recover, "_stunDuratin", 0.5f);
    });
    recover->setEnabled(true);
    runFor(0.5f - 2 * kFrame);
    EXPECT_FALSE(recover->NeedTransite);
    runFor(3 * kFrame);
    EXPECT_TRUE(recover->NeedTransite);

    recover->setEnabled(false);
    recover->setEnabled(true);
    EXPECT_FALSE(recover->NeedTransite);
    // Leaving at 0.2 and waiting 0.4 more reaches 0.6 s after the entry, past the 0.5 s delay. The
    // flag therefore rises although the transition is disabled, and the next entry has to clear
    // it.
    runFor(0.2f);
    recover->setEnabled(false);  // the stun was cut short
    runFor(0.4f);
    EXPECT_TRUE(recover->NeedTransite) << "the wait ran on and raised the flag of a disabled transition";
    recover->setEnabled(true);
    EXPECT_FALSE(recover->NeedTransite);
}

// A transition listening to a part of the enemy that is destroyed meanwhile: leaving its state
// is quiet, and entering it again reports the missing part instead of crashing.
struct LostSourceCase {
    const char* name;
    const char* field;  // named in the report of the missing part
    // Like the callback of FiringCase, it runs while the enemy is still inactive and returns the
    // transition disabled.
    std::function<bw::Transition*(StatesTest&, Rig&)> make;
    std::function<void(Rig&)> destroySource;
};

void PrintTo(const LostSourceCase& c, std::ostream* os) { *os << c.name; }

class LostSourceTest : public StatesTest, public ::testing::WithParamInterface<LostSourceCase> {
public:
    using StatesTest::add;
};

// Enabling first makes the transition subscribe to its source. The source then goes away, and the
// error count is checked after each later step: none on leaving, exactly one on entering again.
TEST_P(LostSourceTest, LeavingIsQuietAndEnteringAgainReportsTheMissingPart) {
    const LostSourceCase& c = GetParam();
    bw::Transition* t = nullptr;
    Rig rig = makeEnemy({}, [&](Rig& r) { t = c.make(*this, r); });
    t->setEnabled(true);
    frames(2);
    c.destroySource(rig);
    // Gives the destruction time to be carried out, so the transition really is disabled after its
    // source has gone.
    frames(2);
    t->setEnabled(false);
    frames(2);
    EXPECT_EQ(errors(), 0) << logText();
    t->setEnabled(true);
    frames(2);
    EXPECT_EQ(errors(), 1);
    // The report must name the field, so whoever wires a template can tell which reference was
    // lost.
    EXPECT_NE(logText().find(c.field), std::string::npos) << logText();
    EXPECT_FALSE(t->NeedTransite);
}

// Adds and disables by hand because add is protected in StatesTest, and only a StatesTest
// reference is passed in. The object is still inactive, so the component does not run in between.
bw::Transition* pursuitOnSight(StatesTest&, Rig& r) {
    auto* p = r.object->addComponent<bw::PursuitTransition>();
    p->setEnabled(false);
    setField(*p, "_visibilityRange", "Enemy/Sight");
    return p;
}

// Some cases destroy the whole child object and others only the component on it. A transition has
// to notice both kinds of loss.
const LostSourceCase kLostSourceCases[] = {
    {"SightForPursuit", "_visibilityRange", pursuitOnSight, [](Rig& r) { r.sight->object().destroy(); }},
    {"SightForPatrol", "_visibilityRange",
     [](StatesTest&, Rig& r) -> bw::Transition* {
         // No field is set here, yet the report must still name _visibilityRange. The same holds
         // for _attackStarter in the next case.
         auto* p = r.object->addComponent<bw::PatrolAfterPursuitTransition>();
         p->setEnabled(false);
         return p;
     },
     [](Rig& r) { r.sight->destroy(); }},
    {"ReachForAttack", "_attackStarter",
     [](StatesTest&, Rig& r) -> bw::Transition* {
         auto* a = r.object->addComponent<bw::AttackTransition>();
         a->setEnabled(false);
         return a;
     },
     [](Rig& r) { r.reach->object().destroy(); }},
    {"AttackState", "_state",
     [](StatesTest&, Rig& r) -> bw::Transition* {
         // The attack sits on the enemy object itself, so its case destroys only that component
         // and leaves the transition beside it alive. The timer case does the same.
         r.object->addComponent<InstantAttack>()->setEnabled(false);
         auto* p = r.object->addComponent<bw::PursuitAfterAttackTransition>();
         p->setEnabled(false);
         setField(*p, "_state", "Enemy");
         return p;
     },
     [](Rig& r) { r.object->getComponent<InstantAttack>()->destroy(); }},
    {"Timer", "_attackTimer",
     [](StatesTest&, Rig& r) -> bw::Transition* {
         r.object->addComponent<bw::Timer>();
         auto* p = r.object->addComponent<bw::RouteAttackTransition>();
         p->setEnabled(false);
         setField(*p, "_attackTimer", "Enemy");
         return p;
     },
     [](Rig& r) { r.object->getComponent<bw::Timer>()->destroy(); }},
};

INSTANTIATE_TEST_SUITE_P(Transitions, LostSourceTest, ::testing::ValuesIn(kLostSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace states_test

// Which attack a tap or the enemy search starts, what each strike deals and reports, and when a
// tap is ignored or cuts an automatic strike short.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/enemies/enemy.h"
#include "game/player/enemy_detector.h"
#include "game/player/player_mover.h"
#include "game/spells/spell_thrower.h"
#include "tests/game_player_attack/attack_fixture.h"

using namespace attack_test;

namespace {

// Gives failed state checks a readable name; a value that matches no case leaves the switch and
// prints as "?".
const char* Name(State s) {
    switch (s) {
        case State::None: return "None";
        case State::BaseAttack: return "BaseAttack";
        case State::RageAttack: return "RageAttack";
        case State::SpellThrow: return "SpellThrow";
        case State::AutoAttack: return "AutoAttack";
    }
    return "?";
}

TEST(TapAttack, HorizontalDistanceChoosesBaseRageThrowOrNothing) {
    const struct {
        float distance;
        bool spell;
        State expected;
    } rows[] = {
        {2.9f, false, State::BaseAttack}, {3.0f, false, State::RageAttack}, {6.0f, false, State::RageAttack},
        {6.1f, true, State::SpellThrow},  {6.1f, false, State::None},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "enemy at " << row.distance << (row.spell ? " with" : " without") << " a spell");
        AttackArena a;
        if (row.spell) a.giveSpell();
        // Above the hero's feet: height does not count.
        a.spawnEnemy({0.f, 0.5f, row.distance});
        // The enemy has to be found by a search before the tap can choose an attack for it.
        a.untilNextSearch();
        // The enemy stands on the Z axis, so row.distance is the true horizontal distance only
        // while the hero is still at the origin.
        ASSERT_EQ(a.heroPosition().x, 0.f);
        ASSERT_EQ(a.heroPosition().z, 0.f);
        ASSERT_EQ(a.state(), State::None) << "no automatic attack with the joystick centred";

        a.attacker().TryAttack();

        EXPECT_EQ(a.state(), row.expected) << Name(a.state());
        // A throw raises AttackBegan but not AttackStarted, so the 6.1 row with a spell expects
        // one entry in began and an attackStarted of 0.
        const bool sword = row.expected == State::BaseAttack || row.expected == State::RageAttack;
        EXPECT_EQ(a.attackStarted, sword ? 1 : 0);
        EXPECT_EQ(a.began, row.expected == State::None ? std::vector<State>{} : std::vector<State>{row.expected});
        EXPECT_EQ(a.throwOffers.size(), row.expected == State::SpellThrow ? 1u : 0u);
        EXPECT_EQ(a.detector().IsShowIndikators(), row.expected == State::None) << "indicators hide while attacking";
        EXPECT_EQ(a.errors(), 0) << a.logText();
    }
}

// With a Damage stat of 10 the base strike deals 2 x 10 = 20, rage 4 x 10 = 40, the automatic one
// 10, and the critical base 3 x 20 = 60. Hitted carries 10 in all four rows, so its listeners
// learn the stat and not the health taken.
TEST(TapAttack, EachStrikeDealsItsMultipleOfTheDamageStatAndReportsTheBaseDamage) {
    const struct {
        const char* name;
        float distance;
        bool tap;  // else the hero runs at the enemy with the joystick
        bool critical;
        float dealt;
        State state;
    } rows[] = {
        {"base", 2.7f, true, false, 20.f, State::BaseAttack},
        {"rage", 3.5f, true, false, 40.f, State::RageAttack},
        {"automatic", 2.5f, false, false, 10.f, State::AutoAttack},
        {"critical base", 2.7f, true, true, 60.f, State::BaseAttack},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AttackArena a;
        bw::Enemy& enemy = a.spawnEnemy({0.f, 0.f, row.distance});
        if (row.critical) a.attacker().ActivateCriticalDamage(100, 3);
        a.untilNextSearch();
        ASSERT_EQ(a.attacker().Damage(), AttackArena::kDamage) << "the Damage stat replaced the default";

        if (row.tap) a.attacker().TryAttack();
        else a.stick(0.f, 1.f);
        ASSERT_TRUE(a.runUntil([&] { return !a.hitted.empty(); }, 2.f)) << "the blade never struck";
        // Centred again once the blade has struck, so that the run cannot open a second automatic
        // strike and spoil the single entries and single ends expected below.
        a.stick(0.f, 0.f);

        EXPECT_FLOAT_EQ(AttackArena::kEnemyHealth - enemy.Health(), row.dealt);
        EXPECT_EQ(a.hitted, std::vector<float>{AttackArena::kDamage});
        ASSERT_EQ(a.attacked.size(), 1u);
        EXPECT_EQ(a.attacked[0], row.state) << Name(a.attacked[0]);
        EXPECT_EQ(a.attackStarted, row.tap ? 1 : 0) << "automatic strikes start silently";
        EXPECT_EQ(a.began, std::vector<State>{row.state});

        // The blade lands before the clip's EndHit event, so the end counters can be checked only
        // after this wait.
        ASSERT_TRUE(a.runUntil([&] { return a.state() == State::None; }, 2.f));
        EXPECT_EQ(a.hitEnded, 1);
        EXPECT_EQ(a.attackEnded, 1);
        EXPECT_EQ(a.attacker().ForcedAttackCount(), row.tap ? 1 : 0) << "only base and rage attacks count";
        EXPECT_EQ(a.errors(), 0) << a.logText();
    }
}

TEST(TapAttack, RageStrikeLightsTheTrailOnlyWhenTheJumpArrives) {
    AttackArena a;
    // A distance of 4 lies between 3 and 6, where a tap makes the hero jump at the enemy.
    a.spawnEnemy({0.f, 0.f, 4.f});
    a.untilNextSearch();
    auto& trail = *a.hero->find("Trails/Plain")->getComponent<eng::ParticleSystem>();
    bool arrived = false;
    // The flag is read only between frames, so it does not matter whether this listener runs
    // before or after the code that lights the trail.
    a.mover().AttackDistanceReached.add([&] { arrived = true; });

    a.attacker().TryAttack();
    ASSERT_EQ(a.state(), State::RageAttack);
    a.frame();
    EXPECT_FALSE(trail.isPlaying()) << "take-off";
    ASSERT_TRUE(a.runUntil([&] { return arrived; }, 1.f));
    EXPECT_TRUE(trail.isPlaying()) << "landing";
}

TEST(TapAttack, TapDuringBaseRageOrThrowIsIgnored) {
    const struct {
        const char* name;
        float distance;
        State state;
    } rows[] = {
        {"base", 2.7f, State::BaseAttack},
        {"rage", 3.5f, State::RageAttack},
        {"throw", 7.f, State::SpellThrow},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AttackArena a;
        // The near rows get a spell too: holding one must not turn a sword attack into a throw.
        a.giveSpell();
        a.spawnEnemy({0.f, 0.f, row.distance});
        a.untilNextSearch();
        a.attacker().TryAttack();
        ASSERT_EQ(a.state(), row.state);
        // Five frames are 0.1 s, well short of EndHit at 0.5 s and EndThrow at 0.25 s, so the
        // second tap falls inside the running attack.
        a.frames(5);

        a.attacker().TryAttack();
        EXPECT_EQ(a.state(), row.state);
        EXPECT_EQ(a.attackStarted, row.state == State::SpellThrow ? 0 : 1);
        EXPECT_EQ(a.throwOffers.size(), row.state == State::SpellThrow ? 1u : 0u);
        EXPECT_EQ(a.hitEnded, 0) << "nothing was cut short";

        // A sword strike ends with its clip, while the throw is cancelled here to bring the state
        // back to None.
        if (row.state == State::SpellThrow) a.thrower().CancelThrow();
        ASSERT_TRUE(a.runUntil([&] { return a.state() == State::None; }, 2.f));
        EXPECT_EQ(a.attacker().ForcedAttackCount(), row.state == State::SpellThrow ? 0 : 1);
    }
}

TEST(TapAttack, TapDuringAnAutomaticStrikeEndsItAndStartsTheTapsAttackAtFullSpeed) {
    AttackArena a;
    // 2.9 serves both halves of the test: it is near enough for an automatic strike (under 4), and
    // the hero only gets closer, so the tap finds him under 3 and picks the base attack.
    a.spawnEnemy({0.f, 0.f, 2.9f});
    a.untilNextSearch();
    a.stick(0.f, 1.f);
    ASSERT_TRUE(a.runUntil([&] { return a.state() == State::AutoAttack; }, 1.f));
    // Reaches the hero with the next frame, the one measured below, so the joystick is already
    // centred while he runs at the enemy.
    a.stick(0.f, 0.f);

    a.attacker().TryAttack();

    // No frame passes between the tap and these checks, so the old strike must end and the new one
    // begin within the TryAttack call.
    EXPECT_EQ(a.hitEnded, 1) << "the automatic strike ended inside the tap";
    EXPECT_EQ(a.attackEnded, 1);
    EXPECT_EQ(a.state(), State::BaseAttack);
    EXPECT_EQ(a.attackStarted, 1);
    EXPECT_EQ(a.began, (std::vector<State>{State::AutoAttack, State::BaseAttack}));
    EXPECT_EQ(a.attacker().ForcedAttackCount(), 0) << "an automatic strike is not counted";
    // The run at the enemy goes at double the full speed (10), not double the halved one.
    const float before = a.heroPosition().z;
    a.frame();
    // 10 x 0.02 = 0.2 in one frame. Had the automatic strike's half speed (2.5) stayed on,
    // doubling it would give only 0.1, far outside the tolerance.
    EXPECT_NEAR(a.heroPosition().z - before, 10.f * AttackArena::kStep, 0.01f);
    EXPECT_EQ(a.errors(), 0) << a.logText();
}

// Switching to the first scheme mid-strike makes the end of the cut-short strike start a
// follow-up at the enemy ahead; the tap then adds no second attack over it.
TEST(TapAttack, FollowUpStartedByTheCutShortStrikeIsNotStartedTwice) {
    AttackArena a;
    a.spawnEnemy({0.f, 0.f, 2.9f});
    a.untilNextSearch();
    a.stick(0.f, 1.f);
    ASSERT_TRUE(a.runUntil([&] { return a.state() == State::AutoAttack; }, 1.f));
    // The joystick stays forward, so when the tap cuts the strike short the hero is still running
    // at the enemy and the first scheme has a target for its follow-up.
    a.attacker().SetAutoAttack1State();

    a.attacker().TryAttack();

    EXPECT_EQ(a.hitEnded, 1);
    EXPECT_EQ(a.state(), State::BaseAttack);
    EXPECT_EQ(a.attackStarted, 1);
    // The first end is the cut-short automatic strike, the second the base strike that replaced
    // it; only the latter adds to the forced count.
    ASSERT_TRUE(a.runUntil([&] { return a.hitEnded == 2; }, 2.f));
    EXPECT_EQ(a.attacker().ForcedAttackCount(), 1);
}

// The distance handed over by the event decides, not the real one: the first two rows both stand
// at 3.9, yet 3.99 starts a strike and 4 does not. The angle limit is exclusive as well, since
// running square to the enemy (90 degrees) starts nothing. A deflection of 0.05 is enough, because
// only the direction counts.
TEST(AutomaticAttack, StartsOnlyForAnEnemyNearerThanFourLessThanNinetyDegreesOffTheRun) {
    const struct {
        const char* name;
        glm::vec2 stick;
        glm::vec3 enemy;
        float reported;
        bool starts;
    } rows[] = {
        {"reported at 3.99 ahead", {0.f, 1.f}, {0.f, 0.f, 3.9f}, 3.99f, true},
        {"reported at exactly 4", {0.f, 1.f}, {0.f, 0.f, 3.9f}, 4.f, false},
        {"joystick centred", {0.f, 0.f}, {0.f, 0.f, 2.f}, 2.f, false},
        {"barely deflected towards it", {0.f, 0.05f}, {0.f, 0.f, 2.f}, 2.f, true},
        {"running square to it", {1.f, 0.f}, {0.f, 0.f, 2.f}, 2.f, false},
        {"running away from it", {0.f, -1.f}, {0.f, 0.f, 2.f}, 2.f, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AttackArena a;
        bw::Enemy& enemy = a.spawnEnemy(row.enemy);
        a.untilNextSearch();
        ASSERT_EQ(a.state(), State::None);

        // Setting the direction and raising the event by hand, with no frame between, keeps the
        // hero in place and lets the test pick the reported distance.
        a.mover().SetDirection(row.stick.x, row.stick.y);
        a.detector().HitDistanceDetected.raise(&enemy, row.reported);

        EXPECT_EQ(a.state(), row.starts ? State::AutoAttack : State::None) << Name(a.state());
    }
}

// The enemy is ahead and well inside 4, so only the untouched joystick holds the strike back.
// Running out the full second, with a result of false, is the success here.
TEST(AutomaticAttack, NeverStartsWhileTheHeroStandsNextToAnEnemy) {
    AttackArena a;
    a.spawnEnemy({0.f, 0.f, 1.8f});
    EXPECT_FALSE(a.runUntil([&] { return a.state() != State::None; }, 1.f));
}

TEST(AutomaticAttack, StrikesAtHalfSpeedAndGivesTheFullSpeedBack) {
    AttackArena a;
    a.spawnEnemy({0.f, 0.f, 3.5f});
    a.untilNextSearch();
    a.stick(0.f, 1.f);
    ASSERT_TRUE(a.runUntil([&] { return a.state() == State::AutoAttack; }, 1.f));
    float before = a.heroPosition().z;
    a.frame();
    // Half speed covers 0.5 x 5 x 0.02 = 0.05 per frame and full speed 0.1, so a tolerance of
    // 0.005 tells them apart.
    EXPECT_NEAR(a.heroPosition().z - before, 0.5f * 5.f * AttackArena::kStep, 0.005f) << "half the Speed stat";
    // Side-step the enemy so the strike runs out in the open.
    a.stick(1.f, 0.f);
    ASSERT_TRUE(a.runUntil([&] { return a.state() == State::None; }, 1.f));
    // The hero now runs sideways, so the restored speed shows along X.
    before = a.heroPosition().x;
    a.frame();
    EXPECT_NEAR(a.heroPosition().x - before, 5.f * AttackArena::kStep, 0.005f);
}

TEST(AutomaticAttack, StillWorksWithTapAttacksSwitchedOff) {
    AttackArena a;
    a.spawnEnemy({0.f, 0.f, 2.5f});
    a.attacker().DeactivateForcedAttack();
    a.untilNextSearch();

    // At 2.5 this tap would start a base attack if tap attacks were on.
    a.attacker().TryAttack();
    EXPECT_EQ(a.state(), State::None);
    a.stick(0.f, 1.f);
    EXPECT_TRUE(a.runUntil([&] { return a.state() == State::AutoAttack; }, 1.f));
    // Lets the strike run out without another following it, so the last tap starts from None.
    a.stick(0.f, 0.f);
    ASSERT_TRUE(a.runUntil([&] { return a.state() == State::None; }, 1.f));

    a.attacker().ActivateForcedAttack();
    a.attacker().TryAttack();
    EXPECT_EQ(a.state(), State::BaseAttack);
}

// The tap at 6.5 finds nothing to start and must leave no trace. Running at 5 per second, the hero
// needs about 0.5 s to come within 4, so 2 s is ample for the automatic strike.
TEST(AutomaticAttack, TapAtAnEnemyOutOfReachWithoutASpellLeavesThemOn) {
    AttackArena a;
    a.spawnEnemy({0.f, 0.f, 6.5f});
    a.untilNextSearch();
    a.attacker().TryAttack();
    ASSERT_EQ(a.state(), State::None);

    a.stick(0.f, 1.f);
    EXPECT_TRUE(a.runUntil([&] { return a.state() == State::AutoAttack; }, 2.f)) << "automatic attacks stayed suppressed";
}

TEST(TapAttack, EnemyGoneBeforeTheTapOrDuringTheStrikeIsHandled) {
    AttackArena a;
    bw::Enemy& first = a.spawnEnemy({0.f, 0.f, 2.f}, "First");
    a.untilNextSearch();
    first.object().destroy();
    // One frame passes after the destruction, and the tap follows without waiting for a fresh
    // search, so it must cope with a target found earlier and now gone.
    a.frame();
    a.attacker().TryAttack();
    EXPECT_EQ(a.state(), State::None);

    bw::Enemy& second = a.spawnEnemy({0.f, 0.f, 2.7f}, "Second");
    a.untilNextSearch();
    a.attacker().TryAttack();
    ASSERT_EQ(a.state(), State::BaseAttack);
    // The strike's end comes from the hero's own clip event, so losing the target halfway must not
    // leave him stuck in BaseAttack; the strike still counts.
    second.object().destroy();
    EXPECT_TRUE(a.runUntil([&] { return a.state() == State::None; }, 2.f)) << "the strike still ends";
    EXPECT_EQ(a.attacker().ForcedAttackCount(), 1);
    EXPECT_EQ(a.errors(), 0) << a.logText();
}

}  // namespace

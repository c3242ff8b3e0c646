// The bow attack and its arrows: aimed where the hero stood, released by the shooting animation,
// flying straight, damaging the hero, breaking on walls, and ending by themselves.
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "game/enemies/arrow.h"
#include "game/enemies/bow_shooter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/shoot_state.h"
#include "game/player/player.h"
#include "tests/game_enemy_attacks/attacks_fixture.h"

namespace attacks_test {
namespace {

class BowTest : public AttacksTest {
protected:
    // Records two different moments: the bow's end of the shot, raised by the clip's EndShoot
    // event, and the state's end of the attack, which follows after the reload. Call it before the
    // attack starts, or early events are missed.
    void listen(Rig& rig) {
        rig.bow->SootEnded.add([this] { shotEndedAt.push_back(now()); });
        rig.shootState->AttackEnded.add([this] { endedAt.push_back(now()); });
    }
    // Frames until `seconds` have passed, counting how often the shooting animation began.
    int shootingStarts(const Rig& rig, float seconds) {
        int starts = 0;
        // Starting from the current state means that an animation already running at the call is
        // not counted as a start.
        bool shooting = rig.animator->isInState("Shoot");
        const double end = now() + seconds;
        // The small tolerance keeps rounding in the summed frame times from adding one more frame.
        while (now() < end - 1e-6) {
            frames(1);
            const bool nowShooting = rig.animator->isInState("Shoot");
            if (nowShooting && !shooting) ++starts;
            shooting = nowShooting;
        }
        return starts;
    }

    std::vector<double> shotEndedAt, endedAt;
};

// Timeline from entering the state: "Shoot" at 0.5 s, the arrow at 0.7 s, the shot's end at 1.0 s
// and, after a reload of 1 s, the attack's end at about 2.0 s.
TEST_F(BowTest, TheArrowFliesToTheHeroAndDamagesHimWithTheEnemysDamage) {
    bw::Player& hero = makeHero({0.f, 0.f, 5.f}, true);  // two colliders, one hit
    Rig rig = makeEnemy({.damage = 9.f});
    listen(rig);
    frames(3);  // seen, not within reach
    const double entered = now();
    rig.shootState->EnterState();
    EXPECT_FLOAT_EQ(rig.bow->Damage(), 9.f);

    // "Shoot" comes half a second after the attack.
    runFor(0.5f - 1.f / 60);
    // The wait stops one frame short of the half second, so an animation that began too early
    // would be caught here.
    EXPECT_FALSE(rig.animator->isInState("Shoot"));
    EXPECT_EQ(liveRoots("Arrow"), 0);
    ASSERT_TRUE(runUntil([&] { return liveRoots("Arrow") == 1; }, 0.5f));
    EXPECT_NEAR(now() - entered, 0.7, 2.0 / 60);  // the clip releases it 0.2 s in
    bw::Arrow& arrow = *rig.bow->LastArrow();
    EXPECT_FLOAT_EQ(arrow.Damage(), 9.f);
    EXPECT_EQ(arrow.AimPoint(), glm::vec3(0.f, 2.f, 5.f));

    ASSERT_TRUE(runUntil([&] { return hero.CurrentHealth() < 100.f; }, 3.f));
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 91.f);
    // The damage is seen in the frame of the hit; one more frame lets the arrow's removal and its
    // break effect take place.
    frames(1);
    EXPECT_EQ(liveRoots("Arrow"), 0) << "the arrow breaks on the hero";
    EXPECT_EQ(liveRoots("Splinters"), 1);

    ASSERT_TRUE(runUntil([&] { return !endedAt.empty(); }, 3.f));
    ASSERT_EQ(shotEndedAt.size(), 1u);
    EXPECT_NEAR(endedAt[0] - shotEndedAt[0], 1.0, 1.5 / 60);
    // Long enough for a second hit through the hero's other collider, or a second end of the
    // attack, to show up.
    runFor(3.f);
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 91.f);
    EXPECT_EQ(endedAt.size(), 1u);
    EXPECT_EQ(liveRoots("Splinters"), 0) << "the break effect ends by itself";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(BowTest, TheArrowFliesWhereTheHeroStoodWhenTheAttackBegan) {
    bw::Player& hero = makeHero({0.f, 0.f, 5.f});
    Rig rig = makeEnemy();
    frames(3);
    rig.shootState->EnterState();
    frames(1);
    // At x = 3 the hero's box begins at x = 2.6, well clear of an arrow that flies along x = 0.
    hero.transform().setPosition({3.f, 0.f, 5.f});  // steps aside before the arrow leaves
    ASSERT_TRUE(runUntil([&] { return rig.bow->LastArrow() != nullptr; }, 1.f));
    bw::Arrow& arrow = *rig.bow->LastArrow();
    EXPECT_EQ(arrow.AimPoint(), glm::vec3(0.f, 2.f, 5.f));
    // The arrow aims 2 units above the hero's position, so the path runs from (0, 1.3, 0.6) to (0,
    // 2, 5): an offset of (0, 0.7, 4.4), or about (0, 0.16, 0.99) once normalized.
    const glm::vec3 expected = glm::normalize(glm::vec3(0.f, 2.f, 5.f) - kArrowStart);
    EXPECT_NEAR(glm::length(arrow.Direction() - expected), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(arrow.object().transform().forward() - expected), 0.f, 1e-4f);
    runFor(3.f);
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 100.f);
}

TEST_F(BowTest, ASecondAttackDuringTheDelayReplacesTheFirst) {
    bw::Player& hero = makeHero({0.f, 0.f, 5.f});
    Rig rig = makeEnemy();
    frames(1);
    rig.bow->Attack(&hero);
    runFor(0.3f);
    hero.transform().setPosition({2.f, 0.f, 5.f});
    rig.bow->Attack(&hero);
    // The bow keeps the hero's plain position; the 2 units of height are added by the arrow, as
    // its own aim point shows at the end.
    EXPECT_EQ(rig.bow->AimPoint(), glm::vec3(2.f, 0.f, 5.f));
    hero.transform().setPosition({10.f, 0.f, -10.f});  // out of the way, so the arrow lives on
    // The second attack came at 0.3 s, so its shot is due at 0.8 s. This wait ends just before
    // that but well past 0.5 s, when the first attack would have started the animation had it not
    // been replaced.
    runFor(0.5f - 1.f / 60);
    EXPECT_FALSE(rig.animator->isInState("Shoot"));
    EXPECT_EQ(shootingStarts(rig, 3.f), 1);
    ASSERT_NE(rig.bow->LastArrow(), nullptr);
    EXPECT_EQ(rig.bow->LastArrow()->AimPoint(), glm::vec3(2.f, 2.f, 5.f));
}

// The angle is measured from the hero's direction, +X, to the enemy's forward. Facing +Z it starts
// at -90 degrees, so the enemy turns through 0, where it faces the hero, and on to 75.
TEST_F(BowTest, TheArcherTurnsPastTheHeroWhenSetToRotate) {
    makeHero({5.f, 0.f, 0.f});  // to its right
    Rig rig = makeEnemy({.rotateToTarget = true});
    frames(3);
    rig.shootState->EnterState();
    runFor(0.4f);
    // 75 degrees clockwise, seen from above, past the hero's direction.
    const float yaw = eng::signedAngle(glm::vec3(1.f, 0.f, 0.f), rig.object->transform().forward(), eng::kUp);
    EXPECT_NEAR(yaw, 75.f, 0.5f);
    runFor(1.f);
    // Measured again after the shot has begun, to show that the turn is finished and the heading
    // holds.
    EXPECT_NEAR(eng::signedAngle(glm::vec3(1.f, 0.f, 0.f), rig.object->transform().forward(), eng::kUp), 75.f, 0.5f);
}

TEST_F(BowTest, AMissedArrowEndsByItselfAfterItsLifetime) {
    // The stock arrow: 3 units/s for 5 s, aimed 2 units above the point.
    bw::Arrow& arrow = shootArrow({0.f, 0.f, 0.f}, {0.f, 0.f, 30.f}, 5.f);
    EXPECT_EQ(arrow.AimPoint(), glm::vec3(0.f, 2.f, 30.f));
    eng::Object& object = arrow.object();
    runFor(4.9f);
    ASSERT_EQ(liveRoots("Arrow"), 1);
    const glm::vec3 last = object.transform().position();
    EXPECT_GT(last.y, 0.f);
    // The arrow starts at the origin, so the length of its position is the distance flown: 3 * 4.9
    // = 14.7. The tolerance of 0.1 is two frames of flight at 0.05 each.
    EXPECT_NEAR(glm::length(last), 3.f * 4.9f, 0.1f);
    // Carries the time from 4.9 s to 5.1 s, past the end of the lifetime.
    runFor(0.2f);
    EXPECT_EQ(liveRoots("Arrow"), 0);
    EXPECT_EQ(liveRoots("Splinters"), 0) << "a lifetime's end is no break";
}

TEST_F(BowTest, ArrowsFlyThroughPropsAndBodiesButBreakOnWallsWithoutDamage) {
    bw::Player& hero = makeHero({0.f, 0.f, 9.f});
    makeBlock("Prop", {0.f, 1.f, 2.f}, {2.f, 2.f, 0.5f}, false);
    Rig rig = makeEnemy();  // its own body and volumes are in the way from the start
    rig.object->transform().setPosition({0.f, 0.f, 4.f});
    makeBlock("Wall", {0.f, 1.f, 7.f}, {4.f, 4.f, 1.f}, true);
    frames(1);
    // The arrow adds 2 to the target's height, so a target at y = -1 gives an aim point at y = 1,
    // the same height as the start.
    bw::Arrow& arrow = shootArrow({0.f, 1.f, 0.f}, {0.f, -1.f, 9.f}, 5.f);  // flies level at y = 1
    eng::Object& object = arrow.object();
    double lastZ = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            // The count is checked first because the object must not be touched once the arrow is
            // gone. lastZ then still holds the position from the last frame in which it was alive.
            if (liveRoots("Arrow") == 0) return true;
            lastZ = object.transform().position().z;
            return false;
        },
        4.f));
    EXPECT_GT(lastZ, 5.5) << "passed the prop and the enemy";
    // The wall is 1 deep around z = 7, so its near face is at 6.5. The arrow's capsule reaches 0.4
    // ahead of its centre, which puts the centre near 6.1 at first contact.
    EXPECT_LT(lastZ, 6.6) << "stopped at the wall";
    ASSERT_EQ(liveRoots("Splinters"), 1);
    EXPECT_NEAR(scene->find("Splinters")->transform().position().z, lastZ, 0.1);
    runFor(1.f);
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 100.f);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(BowTest, TheArrowTemplateOfTheGameShootsAndHurts) {
    bw::Player& hero = makeHero({0.f, 0.f, 6.f});
    frames(1);
    shootArrow(kArrowStart, hero.transform().position(), 6.f, "templates/enemies/arrow.json");
    ASSERT_TRUE(runUntil([&] { return hero.CurrentHealth() < 100.f; }, 4.f)) << logText();
    // The damage comes from the call and not from the template: 100 - 6 = 94.
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 94.f);
    frames(1);
    EXPECT_EQ(liveRoots("Arrow"), 0);
    EXPECT_EQ(errors(), 0) << logText();
}

// Calls the bow's operations by name with text arguments, as events do, without waiting for the
// animation. ShootArrow thus releases the arrow inside the half second of delay. Attack comes
// first because it gives the bow its aim.
TEST_F(BowTest, ShotEventsReachTheBowByName) {
    bw::Player& hero = makeHero({0.f, 0.f, 5.f});
    Rig rig = makeEnemy();
    listen(rig);
    frames(1);
    rig.bow->Attack(&hero);
    ASSERT_TRUE(rig.bow->invokeOperation("SetDamage", "3"));
    ASSERT_TRUE(rig.bow->invokeOperation("ShootArrow"));
    ASSERT_NE(rig.bow->LastArrow(), nullptr);
    // No frame has run since the release, so the arrow is still exactly at the hand.
    EXPECT_EQ(rig.bow->LastArrow()->object().transform().position(), kArrowStart);
    EXPECT_FLOAT_EQ(rig.bow->LastArrow()->Damage(), 3.f);
    ASSERT_TRUE(rig.bow->invokeOperation("EndShoot"));
    EXPECT_EQ(shotEndedAt.size(), 1u);
}

}  // namespace
}  // namespace attacks_test

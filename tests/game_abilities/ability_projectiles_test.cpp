// The abilities' projectiles: the ink swell (its ticks, the push they build up, its growth and
// burst) and the homing bolt (homing in the horizontal plane, its hit, its end over or under its
// target, straight flight once its target is dead).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/particle_system.h"
#include "game/abilities/ink_swell.h"
#include "game/abilities/missle.h"
#include "game/enemies/enemy.h"
#include "tests/game_abilities/abilities_fixture.h"

namespace abilities_test {
namespace {

class ProjectileTest : public AbilitiesTest {
protected:
    // These tests use a plain scene instead of the arena, so it has to be set before anything is
    // spawned.
    ProjectileTest() { scene = &tw->scene("projectiles"); }
    // Wraps the object in a "root" entry and saves it under the path that fire builds from the
    // same name, so a template must be written before it is fired.
    void writeTemplate(const std::string& name, const nlohmann::json& root) {
        content.write("templates/test_" + name + ".json", nlohmann::json{{"root", root}}.dump(2));
    }
    // Spawns the template and sets speed and damage before giving the target, if there is one. The
    // reference is good only while the projectile lives; tests that outlast it keep an eng::Ref,
    // which turns false once the object is gone.
    template <class P>
    P& fire(const std::string& name, glm::vec3 position, float speed, int damage, bw::Enemy* target = nullptr) {
        P& projectile = *spawn("templates/test_" + name + ".json", position).getComponent<P>();
        projectile.Init(nullptr, speed, damage);
        if (target) projectile.SetTarget(target);
        return projectile;
    }
};

// Ink swell ------------------------------------------------------------------------------------

class InkSwellTest : public ProjectileTest {
protected:
    static constexpr float kRadius = 2.f;
    static constexpr float kDuration = 0.81f;   // seconds: four ticks fit, a fifth does not
    // With the first tick at the start, ticks fall at 0, 0.21, 0.42 and 0.63 s; the next, at 0.84,
    // would come after the 0.81 s life. Changing either constant changes the tick count that the
    // expected healths and push rest on.
    static constexpr float kTickInterval = 0.21f;  // seconds

    InkSwellTest() {
        // Not playing on awake means that a playing effect later proves the burst started it.
        writeTemplate("spikes", {{"name", "Spikes"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}});
    }
    // Each call writes a template with a new number, so swells with different pushes don't share a
    // file. The number is raised only in the return line, after both uses of it have to agree.
    bw::InkSwell& fireInk(float pushValue, float maxPushValue) {
        writeTemplate("ink" + std::to_string(inks), {{"name", "Ink"},
                                                     {"components",
                                                      {{{"type", "InkSwell"},
                                                        {"_areaVisual", "Disc"},
                                                        {"_areaDamage", "Area"},
                                                        {"_spikeEffect", "templates/test_spikes.json"},
                                                        {"_enemyMask", 1 << 9},
                                                        {"_pushValue", pushValue},
                                                        {"_maxPushValue", maxPushValue},
                                                        {"_tickInterval", kTickInterval},
                                                        {"_radius", kRadius},
                                                        {"_duration", kDuration},
                                                        {"_valueIncreasePerTick", 0.5},
                                                        {"_damagePerTick", 1},
                                                        {"_explodeDamage", 100}}}},
                                                     {"children", {{{"name", "Disc"}}, {{"name", "Area"}}}}});
        // The 25 passed as damage is not what a tick takes: the healths below fall by 1, the
        // _damagePerTick of the template.
        return fire<bw::InkSwell>("ink" + std::to_string(inks++), glm::vec3(0.f), 0.f, 25);
    }
    int inks = 0;
};

TEST_F(InkSwellTest, HurtsWhatStandsInItEveryTickAndBurstsWithThePushTheyBuiltUp) {
    // On the ground plane these stand 1.5, about 1.41 and 1.5 units from the centre, inside the
    // radius of 2; the fourth stands at 3. They are held as Refs because the burst kills them.
    std::vector<eng::Ref<bw::Enemy>> inside = {&spawnEnemy({1.5f, 1.f, 0.f}, {.health = 50.f}, "A"),
                                               &spawnEnemy({-1.f, 1.f, 1.f}, {.health = 50.f}, "B"),
                                               &spawnEnemy({0.f, 1.f, -1.5f}, {.health = 50.f}, "C")};
    bw::Enemy& outside = spawnEnemy({3.f, 1.f, 0.f}, {.health = 50.f}, "Outside");
    const eng::Ref<bw::InkSwell> ink = &fireInk(1.f, 100.f);
    const eng::Ref<eng::Object> disc = ink->object().find("Disc"), area = ink->object().find("Area");
    const double start = now();
    std::vector<float> healths = {50.f};
    double burst = -1.0;
    float halfGrown = -1.f;
    std::string areaAtFirst, discAtLast, areaAtLast;  // sizes in the first and last frames before the burst
    // The two-second limit keeps the loop finite if no burst comes; burst then stays at -1 and
    // fails its check below.
    while (burst < 0 && now() < start + 2.0) {
        frames(1);
        // Must come straight after the frame: the lines below read the disc and area, which go
        // with the swell.
        if (!ink) {
            burst = now() - start;
            break;
        }
        // Stores a value only when it changes, so the list becomes the health history: the
        // starting 50 and one entry per tick.
        if (inside[0]->Health() != healths.back()) healths.push_back(inside[0]->Health());
        // Takes a single sample, from the first frame at or past 0.405 s. Full size is 4, twice
        // the radius, so half grown is 2.
        if (halfGrown < 0.f && now() - start >= kDuration / 2.f) halfGrown = disc->transform().localScale().x;
        // Overwritten each frame, so after the loop these hold the sizes from the last frame
        // before the burst.
        discAtLast = Text(disc->transform().localScale());
        areaAtLast = Text(area->transform().localScale());
        if (areaAtFirst.empty()) areaAtFirst = areaAtLast;
    }
    EXPECT_NEAR(halfGrown, 2.f, 0.1f) << "half grown at half its life, within a frame";
    EXPECT_EQ(areaAtFirst, "(4, 0.05, 4)") << "the area is full size at once";
    EXPECT_EQ(discAtLast, "(4, 0.05, 4)");
    EXPECT_EQ(areaAtLast, "(4, 0.05, 4)");
    EXPECT_EQ(healths, (std::vector<float>{50.f, 49.f, 48.f, 47.f, 46.f})) << "four ticks of 1";
    EXPECT_NEAR(burst, kDuration, 2 * kFrame) << "it bursts when its time is up";
    EXPECT_EQ(deaths, (Journal{"A explosion (0, 0, 0) 7 2", "B explosion (0, 0, 0) 7 2", "C explosion (0, 0, 0) 7 2"}))
        << "a push of 1 and 3 enemies x 4 ticks x 0.5";
    EXPECT_EQ(outside.Health(), 50.f);
    // The effect is a root object of its own and so is still there once the swell is gone.
    ASSERT_EQ(roots("Spikes").size(), 1u);
    EXPECT_TRUE(roots("Spikes")[0]->getComponent<eng::ParticleSystem>()->isPlaying());
    EXPECT_EQ(errors(), 0) << logText();
}

struct Push {
    float start, max;
    bool late;       // an enemy steps in after the last tick
    float expected;  // the burst's push on it
};

class InkSwellPush : public InkSwellTest, public ::testing::WithParamInterface<Push> {};

TEST_P(InkSwellPush, BurstsWithItsPushHeldWithinItsMaximumAndShowsItsSpikesEvenOverNobody) {
    const Push& push = GetParam();
    bw::Enemy& late = spawnEnemy({10.f, 1.f, 0.f}, {.health = 50.f}, "Late");
    const eng::Ref<bw::InkSwell> ink = &fireInk(push.start, push.max);
    // Stops at 0.76 s, after the last tick at 0.63 and before the burst at 0.81. An enemy moved in
    // now is caught by the burst but has added nothing to the push.
    runFor(kDuration - 0.05f);
    if (push.late) late.transform().setPosition({1.f, 1.f, 0.f});
    runFor(0.2f);
    EXPECT_FALSE(ink);
    EXPECT_EQ(roots("Spikes").size(), 1u);
    // With no tick having hit anyone, a start of 3 stays 3, while 50 is cut to the maximum of 10.
    // In the third case nobody is near, so no death is recorded and its expected value goes
    // unused.
    EXPECT_EQ(deaths, push.late ? Journal{"Late explosion (0, 0, 0) " + Text(push.expected) + " 2"} : Journal{});
}

INSTANTIATE_TEST_SUITE_P(Values, InkSwellPush,
                         ::testing::Values(Push{3.f, 10.f, true, 3.f}, Push{50.f, 10.f, true, 10.f},
                                           Push{3.f, 10.f, false, 0.f}));

// Homing bolt ----------------------------------------------------------------------------------

class MissleTest : public ProjectileTest {
protected:
    static constexpr float kSpeed = 6.f;

    MissleTest() {
        nlohmann::json root = {{"name", "Bolt"},
                               {"layer", 13},
                               {"components",
                                {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                                 {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}},
                                 {{"type", "Missle"}}}}};
        writeTemplate("bolt", root);
    }
};

TEST_F(MissleTest, HomesOnItsTargetThroughWhatIsNoEnemyAndHurtsItOnce) {
    // The wall spans z 2.9 to 3.1 across the bolt's path. At 6 units a second the bolt covers
    // about 3.6 in 0.6 s, so by the check below it has passed through.
    makeBox("Wall", {0.f, 1.f, 3.f}, {4.f, 2.f, 0.2f});
    bw::Enemy& target = spawnEnemy({0.f, 1.f, 7.f}, {.health = 50.f}, "Target");
    const eng::Ref<bw::Missle> bolt = &fire<bw::Missle>("bolt", glm::vec3(0.f), kSpeed, 7, &target);
    frames(1);
    EXPECT_NEAR(bolt->transform().position().y, 1.f, 1e-4f) << "lifted from the launcher's feet";
    runFor(0.6f);
    ASSERT_TRUE(bolt) << "a wall is no enemy";
    target.transform().setPosition({4.f, 1.f, 7.f});  // the target steps aside
    frames(1);
    const glm::vec3 heading = eng::flatten(bolt->transform().forward());
    // From about z 3.6 the target at x 4, z 7 lies in a direction whose x is about 0.76, so
    // passing 0.5 takes most of the turn within one frame.
    EXPECT_GT(heading.x, 0.5f) << "it turns after the target";
    ASSERT_TRUE(runUntil([&] { return !bolt; }, 3.f));
    // 50 less a single hit of 7.
    EXPECT_EQ(target.Health(), 43.f);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(MissleTest, OverOrUnderItsTargetItStillHomesAndEndsJustAfterReachingIt) {
    // The horizontal distance is 5 units, under a second of flight, but the target is 5 units
    // above the bolt's height of 1, so the two never touch.
    bw::Enemy& target = spawnEnemy({3.f, 6.f, 4.f}, {.health = 50.f}, "Perched");  // far above its path
    const eng::Ref<bw::Missle> bolt = &fire<bw::Missle>("bolt", glm::vec3(0.f), kSpeed, 7, &target);
    // Also stops if the bolt is gone, since its position could not be read then; the assertion
    // after it tells the two outcomes apart.
    ASSERT_TRUE(runUntil([&] { return !bolt || eng::horizontalDistance(bolt->transform().position(), target.transform().position()) < 0.1f; }, 3.f));
    ASSERT_TRUE(bolt);
    EXPECT_NEAR(bolt->transform().position().y, 1.f, 1e-4f) << "height is not chased";
    // The two waits add up to 0.12 s and bracket the 0.1 s delay: alive after 0.05, gone after
    // 0.12.
    runFor(0.05f);
    EXPECT_TRUE(bolt);
    runFor(0.07f);
    EXPECT_FALSE(bolt) << "0.1 s after it came within 0.1 units";
    EXPECT_EQ(target.Health(), 50.f);
}

TEST_F(MissleTest, OnceItsTargetDiesItFliesStraightOnAlongItsLastHeading) {
    bw::Enemy& target = spawnEnemy({3.f, 1.f, 8.f}, {.health = 50.f}, "Target");
    const eng::Ref<bw::Missle> bolt = &fire<bw::Missle>("bolt", glm::vec3(0.f), kSpeed, 7, &target);
    // Covers about 1.8 of the 8.5 units to the target, so the bolt is still in flight when the
    // target dies.
    runFor(0.3f);
    target.Kill();
    // No frame has run since the kill, so the bolt's target reads as empty at once.
    EXPECT_FALSE(bolt->Target);
    const glm::vec3 from = bolt->transform().position();
    const glm::vec3 heading = bolt->transform().forward();
    // Moved far off to the side and behind, so a bolt still following it would visibly turn.
    target.transform().setPosition({-10.f, 1.f, 0.f});
    runFor(0.5f);
    ASSERT_TRUE(bolt);
    EXPECT_NEAR(glm::length(bolt->transform().forward() - heading), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(bolt->transform().position() - (from + heading * kSpeed * 0.5f)), 0.f, 0.02f);
    // It meets nothing more: it ends by itself once its lifetime (6 s by default) is over.
    runFor(4.8f);
    // 0.3, 0.5 and 4.8 s make 5.6, still within the lifetime of 6; the last 0.5 s brings it to
    // 6.1.
    EXPECT_TRUE(bolt);
    runFor(0.5f);
    EXPECT_FALSE(bolt);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace abilities_test

// The ice blast: flight and growth, the blast formed where the ball arrives (also when it passes
// the aimed point between two frames), the second travel from the hero, the damage within the
// grown size, the flight that runs out of range, and the hero going meanwhile.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy.h"
#include "game/spells/ice_blast.h"
#include "tests/game_spell_projectiles/projectiles_fixture.h"

namespace projectiles_test {
namespace {

// Shared ground of the ice blast tests. Distances are chosen around 1/60 s frames and enemies of
// 100 health, so a thrown ball's 10 damage shows up in the hit journal as "90". The fixture builds
// the hero and the standard "ice" template before each test body runs.
class IceBlastTest : public ProjectilesTest {
protected:
    IceBlastTest() {
        hero = scene->createObject("Hero");
        // Off the line of fire's start at the origin, so a blast that leaves from the hero can be
        // told from one that leaves from where the ball was thrown.
        hero->transform().setPosition({-5.f, 0.f, 0.f});
        writeBall("ice", true, 20.f);
    }
    // Growth runs from _minScale 1 towards _maxScale 3, each frame closing _scalingSpeed times the
    // frame time of the remaining gap. After n frames the size is 3 - 2 * (59/60)^n: about 1.79
    // after 30 frames and 2.27 after 60. The tests place their enemies by this formula, so a
    // change to these numbers moves the expected hits.
    void writeBall(const std::string& name, bool scaleUp, float maxDistance) {
        writeTemplate(name, ProjectileRoot("Ice", 0.3f,
                                           {{{"type", "IceBlast"},
                                             {"_impactFX", "Impact"},
                                             {"_flyingFX", "Ball"},
                                             {"_scaleUp", scaleUp},
                                             {"_flyRotateSpeed", 90},
                                             {"_waitingRotateSpeed", 45},
                                             {"_scalingSpeed", 1},
                                             {"_minScale", 1},
                                             {"_maxScale", 3},
                                             {"_timeToReachTarget", 0.5},
                                             {"_impactDestroyDelay", 1},
                                             {"_fxScaleSpeed", 2},
                                             {"_maxDistance", maxDistance}}},
                                           {{{"name", "Ball"}, {"components", {{{"type", "ParticleSystem"}, {"looping", true}}}}},
                                            {{"name", "Impact"},
                                             {"active", false},
                                             {"components", {{{"type", "ParticleSystem"}}}}}}));
    }
    // Passes the hero as the parent, which is where the second blast sets out from. The target is
    // a point and no enemy, so a hit can only come from the size of the impact.
    eng::Object* throwAt(const std::string& name, glm::vec3 target, float speed) {
        return fire(name, {0.f, 0.f, 0.f},
                    {.damage = 10, .speed = speed, .parent = &hero->transform(), .targetPosition = target, .targeted = true});
    }
    eng::Object* hero = nullptr;
};

// The parameter is _scaleUp. It decides whether the flying ball itself is seen to grow; the size
// used for the damage grows either way.
class IceBlastGrowth : public IceBlastTest, public ::testing::WithParamInterface<bool> {};

TEST_P(IceBlastGrowth, ArrivesGrownAndTheBlastFromTheHeroDamagesWithinTheGrownSize) {
    const bool scaleUp = GetParam();
    writeBall("growing", scaleUp, 20.f);
    // Surfaces 1.7 and 2.5 from where the ball arrives: inside and outside the grown size of 2.27.
    EnemyParts near = makeEnemy("Near", {.position = {6.f, 0.f, 2.2f}});
    EnemyParts far = makeEnemy("Far", {.position = {6.f, 0.f, 3.f}});
    // At 6 units a second the ball covers 0.1 a frame: it is at 6.0 after 60 frames and would be
    // at 6.1 after 61. An aim of 6.05 lies between the two, so the 60th frame is clearly still
    // flight and the 61st clearly the arrival.
    eng::Object* ball = throwAt("growing", {6.05f, 0.f, 0.f}, 6.f);
    auto* ice = ball->getComponent<bw::IceBlast>();

    frames(30);
    EXPECT_FALSE(ice->HasBlasted());
    EXPECT_NEAR(ball->transform().localScale().x, scaleUp ? 3.f - 2.f * std::pow(59.f / 60.f, 30.f) : 1.f, 1e-3f);
    frames(30);
    EXPECT_FALSE(ice->HasBlasted()) << "one second of flight, 6 units";
    frames(1);
    ASSERT_TRUE(ice->HasBlasted());
    EXPECT_TRUE(ice->TargetReached());
    // Each of the 60 frames closed 1/60 of the gap to 3.
    EXPECT_NEAR(ice->EndScale().x, 3.f - 2.f * std::pow(59.f / 60.f, 60.f), 1e-3f);
    EXPECT_NEAR(ice->EndScale().x, 2.27f, 0.01f);
    const float grown = ice->EndScale().x;
    ASSERT_EQ(roots("Ball").size(), 1u) << "the visual stays where the ball arrived";
    EXPECT_NEAR(roots("Ball")[0]->transform().position().x, 6.f, 0.01f);
    // The same object makes the second travel: it is put back near the hero at x = -5 with its
    // scale reset to 1, while the grown visual stays behind as a root of its own.
    EXPECT_LT(ball->transform().position().x, -4.f) << "the second blast leaves from the hero";
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, 1.f);
    ASSERT_NE(ball->find("Ball"), nullptr) << "it carries a copy of the visual";
    EXPECT_FLOAT_EQ(ball->find("Ball")->transform().localScale().x, 1.f);
    EXPECT_TRUE(near.hits->empty());

    // The second travel takes _timeToReachTarget, 0.5 s or 30 frames, whatever the distance. After
    // 28 frames nothing may be hit yet; two more complete it.
    frames(28);
    EXPECT_TRUE(near.hits->empty()) << "still travelling";
    frames(2);
    EXPECT_EQ(*near.hits, Journal({"90"}));
    EXPECT_TRUE(far.hits->empty());
    EXPECT_TRUE(near.pushes->empty());
    EXPECT_TRUE(roots("Ice").empty()) << "the ball ended at its impact";
    ASSERT_EQ(roots("Impact").size(), 1u);
    eng::Object* impact = roots("Impact")[0];
    EXPECT_TRUE(impact->activeInHierarchy());
    // The impact effect is scaled from the grown size, not from the ball's reset scale of 1: 2.27
    // * 0.25 is about 0.57.
    EXPECT_NEAR(impact->transform().localScale().x, grown * 0.25f, 1e-4f);

    // Just past the _impactDestroyDelay of 1 s, by which time both the impact effect and the
    // visual left at the arrival point must be gone.
    runFor(1.05f);
    EXPECT_TRUE(roots("Impact").empty());
    EXPECT_TRUE(roots("Ball").empty());
    EXPECT_EQ(errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(IceBlast, IceBlastGrowth, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Growing" : "NotGrowing"; });

// The aim of 4.55 falls between two positions of the ball, so a mere test of closeness at each
// frame would miss it. "Beyond" stands next to the 20 unit limit of the range and would be struck
// if the ball flew on to there. "Near" has its surface 1.0 from the aim, inside the size of about
// 1.16 that five frames of growth give.
TEST_F(IceBlastTest, ABallThatPassesItsAimInOneStepArrivesThere) {
    EnemyParts near = makeEnemy("Near", {.position = {4.55f, 0.f, 1.5f}});
    EnemyParts beyond = makeEnemy("Beyond", {.position = {21.f, 0.f, 0.f}});
    eng::Object* ball = throwAt("ice", {4.55f, 0.f, 0.f}, 60.f);  // a unit a frame: 4, then 5
    auto* ice = ball->getComponent<bw::IceBlast>();
    frames(6);
    ASSERT_TRUE(ice->HasBlasted());
    ASSERT_EQ(roots("Ball").size(), 1u);
    EXPECT_NEAR(roots("Ball")[0]->transform().position().x, 4.55f, 1e-4f) << "where its path met the aim";
    runFor(0.6f);
    EXPECT_EQ(*near.hits, Journal({"90"}));
    EXPECT_TRUE(beyond.hits->empty());
    EXPECT_EQ(errors(), 0);
}

// The impact counts enemies, not colliders, and deals its blows as the launcher said.
TEST_F(IceBlastTest, TheImpactStrikesEachEnemyOnceAsItsLauncherSaid) {
    EnemyParts limbed = makeEnemy("Limbed", {.position = {4.55f, 0.f, 1.5f}});
    addColliders(limbed, 3);
    // Fired without throwAt because the shot needs a cause other than the default Spell; otherwise
    // the journal could not show that the cause was carried through both blasts.
    fire("ice", {0.f, 0.f, 0.f},
         {.damage = 10, .speed = 60.f, .parent = &hero->transform(), .targetPosition = {4.55f, 0.f, 0.f}, .targeted = true,
          .cause = bw::DamageCause::Ability});
    runFor(1.f);
    EXPECT_EQ(*limbed.hits, Journal({"90"})) << "four colliders in reach, one enemy";
    EXPECT_EQ(causesOfHits(limbed), Journal({"ability"}));
    EXPECT_EQ(errors(), 0);
}

TEST_F(IceBlastTest, AFlightOutOfRangeImpactsThereWithoutASecondBlast) {
    writeBall("short", true, 5.f);
    EnemyParts there = makeEnemy("There", {.position = {5.5f, 0.f, 1.f}});
    eng::Object* ball = throwAt("short", {30.f, 0.f, 0.f}, 6.f);
    // A reference that turns false once the object is destroyed; the raw pointer could not be
    // asked that.
    eng::ObjectRef ref = ball;
    runFor(0.8f);
    EXPECT_TRUE(ref) << "4.8 units out";
    // Crosses the 5 unit range at about frame 50. The hit is expected within these three frames,
    // which leaves no room for a second travel of 0.5 s. From (5, 0, 0) the enemy's surface is
    // about 0.62 away, well inside the size of about 2.1.
    frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(*there.hits, Journal({"90"}));
    EXPECT_TRUE(roots("Ball").empty()) << "the visual went with the ball";
    EXPECT_EQ(errors(), 0);
}

TEST_F(IceBlastTest, WithTheHeroGoneTheBlastLandsWhereTheBallArrived) {
    EnemyParts near = makeEnemy("Near", {.position = {3.f, 0.f, 1.5f}});
    eng::ObjectRef ball = throwAt("ice", {3.f, 0.f, 0.f}, 6.f);
    frames(10);
    // Gone after one unit of flight, long before the ball arrives at frame 30. The 0.6 s that
    // follow end near frame 46, while a second travel would last until about frame 60, so the hit
    // proves that the impact came at once.
    hero->destroy();
    runFor(0.6f);
    EXPECT_FALSE(ball);
    EXPECT_EQ(*near.hits, Journal({"90"}));
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace projectiles_test

// The black hole: catching (once per enemy, whatever its mass), pulling (not the heaviest, not
// inside the reset distance), and the release with explosion damage when it ends.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy.h"
#include "game/spells/black_hole.h"
#include "tests/game_spell_projectiles/projectiles_fixture.h"

namespace projectiles_test {
namespace {

// Writes the "hole" template afresh for each test: a catch radius of 4, one second of life and a
// reset distance of 0.5. The FX child is designed at scale 2, which is the size its growth must
// end at.
class BlackHoleTest : public ProjectilesTest {
protected:
    BlackHoleTest() {
        writeTemplate("hole", ProjectileRoot("Hole", 1.f,
                                             {{{"type", "BlackHole"},
                                               {"_radius", 4},
                                               {"_intensity", 10},
                                               {"_lifeTime", 1},
                                               {"_minDistanceToReset", 0.5},
                                               {"_destroyDelay", 0.5},
                                               {"_blackHoleFX", "FX"}}},
                                             {{{"name", "FX"}, {"scale", 2}}}));
    }
    // Counts the log lines that are exactly "Release". The count covers the log so far, so a zero
    // before the end and a three after it show that the releases all come at the end.
    int releases() const {
        const auto& lines = tw->logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Release"));
    }
};

TEST_F(BlackHoleTest, CatchesEveryEnemyOncePullsAllButTheHeaviestAndLetsThemGoWithAnExplosion) {
    EnemyParts light = makeEnemy("Light", {.position = {3.f, 0.f, 0.f}});
    EnemyParts heavy = makeEnemy("Heavy", {.position = {-3.f, 0.f, 0.f}, .mass = 1001.f});
    // Edge sits on the mass limit, where Heavy is one above it. Its 5 health is less than the 10
    // damage, so it dies in the release and shows up in deaths, while the others survive.
    EnemyParts edge = makeEnemy("Edge", {.position = {0.f, 0.f, 3.f}, .health = 5.f, .mass = 1000.f});
    EnemyParts outside = makeEnemy("Outside", {.position = {8.f, 0.f, 0.f}});
    eng::Object* hole = fire("hole", {0.f, 0.f, 0.f}, {.damage = 10});
    auto* blackHole = hole->getComponent<bw::BlackHole>();

    frames(30);
    EXPECT_EQ(*light.captured, 1);
    EXPECT_EQ(*heavy.captured, 1) << "too heavy to pull, but caught all the same";
    EXPECT_EQ(*edge.captured, 1);
    EXPECT_EQ(*outside.captured, 0);
    EXPECT_LT(light.object->transform().position().x, 2.9f);
    EXPECT_FALSE(light.body->isKinematic);
    EXPECT_LT(edge.object->transform().position().z, 2.9f) << "a mass of exactly 1000 is pulled";
    EXPECT_EQ(Text(heavy.object->transform().position()), "(-3, 0, 0)");
    EXPECT_TRUE(heavy.body->isKinematic);

    // Out and back in: still caught once.
    light.object->transform().setPosition({10.f, 0.f, 0.f});
    // Three frames last 0.05 s, long enough to hold a physics step of 0.02 s, so the hole can
    // notice that the enemy has left or come back.
    frames(3);
    light.object->transform().setPosition({2.f, 0.f, 0.f});
    frames(3);
    EXPECT_EQ(*light.captured, 1);
    // Light, Heavy and Edge; a second entry for Light after its return would make four.
    EXPECT_EQ(blackHole->Caughters().size(), 3u);
    EXPECT_EQ(releases(), 0);

    // Inside the reset distance the pull stops: the speed it has is all it keeps.
    light.object->transform().setPosition({0.2f, 0.f, 0.f});
    // Zeroed so that any speed found afterwards could come only from the pull.
    light.body->setVelocity({0.f, 0.f, 0.f});
    frames(2);
    EXPECT_EQ(Text(light.body->velocity()), "(0, 0, 0)");

    // 38 frames have already passed, about 0.63 s; with 0.8 s more the hole is well past its one
    // second of life.
    runFor(0.8f);
    EXPECT_TRUE(roots("Hole").empty());
    EXPECT_EQ(releases(), 3) << "one line per caught enemy";
    // The entry is the health left after the hit: 10 damage leaves 90.
    EXPECT_EQ(*light.hits, Journal({"90"}));
    EXPECT_EQ(*light.pushes, Journal({"(0, 0, 0)"}));
    EXPECT_EQ(*heavy.hits, Journal({"90"}));
    EXPECT_EQ(deaths, Journal({"Edge explosion (0, 0, 0) 100 4"})) << "force 100 over the hole's radius";
    EXPECT_TRUE(outside.hits->empty());
    EXPECT_TRUE(light.body->isKinematic) << "handed back to game code";
    EXPECT_EQ(errors(), 0);
}

TEST_F(BlackHoleTest, ItsVisualGrowsInAndShrinksAwayByItself) {
    eng::Object* hole = fire("hole", {0.f, 0.f, 0.f});
    // A reference that turns false when its object is destroyed, needed because the visual
    // outlives the hole and its own end is checked below.
    eng::ObjectRef fx = hole->find("FX");
    frames(1);
    EXPECT_EQ(Text(fx->transform().localScale()), "(0, 0, 0)");
    runFor(0.25f);
    EXPECT_EQ(Text(fx->transform().localScale()), "(2, 2, 2)");

    runFor(0.8f);  // the hole ends after its second of life
    ASSERT_TRUE(roots("Hole").empty());
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->parent(), nullptr) << "left behind to fade";
    // About 1.07 s have run and the hole ended at 1 s, so the visual is caught early in its
    // shrinking, strictly between 0 and its full 2.
    const float fading = fx->transform().localScale().x;
    EXPECT_GT(fading, 0.f);
    EXPECT_LT(fading, 2.f);
    // This takes the visual to about 0.57 s after the hole's end, past the _destroyDelay of 0.5 s.
    runFor(0.5f);
    EXPECT_FALSE(fx);
    EXPECT_EQ(errors(), 0);
}

TEST_F(BlackHoleTest, ACaughtEnemyDestroyedMeanwhileIsSkipped) {
    EnemyParts gone = makeEnemy("Gone", {.position = {2.f, 0.f, 0.f}});
    EnemyParts kept = makeEnemy("Kept", {.position = {-2.f, 0.f, 0.f}});
    fire("hole", {0.f, 0.f, 0.f}, {.damage = 10});
    frames(10);
    ASSERT_EQ(*gone.captured, 1);
    // Destroyed after being caught but before the release, so the hole still has an entry for it
    // when it ends; just Kept is let go and logged.
    gone.object->destroy();
    runFor(1.2f);
    EXPECT_TRUE(roots("Hole").empty());
    EXPECT_EQ(releases(), 1);
    EXPECT_EQ(*kept.hits, Journal({"90"}));
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace projectiles_test

// The hero's current enemy, the sword-reach report and which indicator points at the enemy.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/billboard.h"
#include "game/enemies/enemy.h"
#include "game/player/attack_indikator.h"
#include "game/player/enemy_detector.h"
#include "game/player/player_lookups.h"
#include "game/player/throw_renderer.h"
#include "tests/game_detection/detection_fixture.h"

namespace detection_test {
namespace {

// One enemy position, seen from a hero at the origin, and what a single search should lead to. No
// case shows both indicators, and a hit is reported exactly where the attack indicator is shown.
struct ReachCase {
    const char* label;
    glm::vec3 enemyAt;
    bool spellReady;
    bool attackShown;
    bool throwShown;
    bool hitReported;
};

class SwordReach : public DetectionTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SwordReach, IsStrictlyNearerThanTheThrowDistance) {
    const ReachCase& c = GetParam();
    makeEnemy("Foe", c.enemyAt);
    makeHero();  // sword reach 6
    // Set before the search, because the search is what makes the detector choose an indicator.
    thrower->ready = c.spellReady;
    untilNextSearch();
    EXPECT_EQ(currentEnemyName(), "Foe") << "the enemy is current whatever its distance";
    EXPECT_EQ(shown(*attack), c.attackShown);
    EXPECT_EQ(shown(*arc), c.throwShown);
    // Picks the indicator that should be up. With neither expected this falls to the arc, and the
    // block below is skipped.
    const bw::EnemyIndicator& pointing = c.attackShown ? static_cast<const bw::EnemyIndicator&>(*attack) : *arc;
    if (c.attackShown || c.throwShown) {
        EXPECT_EQ(pointing.Target(), currentEnemy());
        // Distance is taken over x and z alone: an enemy at (0, 5.25, 5.9) counts as 5.9 away.
        EXPECT_FLOAT_EQ(pointing.Distance(), glm::length(glm::vec2(c.enemyAt.x, c.enemyAt.z)));
    }
    if (c.hitReported) {
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.back().enemy, "Foe");
        EXPECT_FLOAT_EQ(hits.back().distance, glm::length(glm::vec2(c.enemyAt.x, c.enemyAt.z)));
    } else {
        EXPECT_TRUE(hits.empty());
    }
}

// The limit of 6 belongs to the throw side: 5.99 is in sword reach, 6 is not. DiagonalInside lies
// at 4.2 × √2, about 5.94, so it is inside although x and z add up to 8.4. At exactly 6 the spell
// decides between the arc and nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Detector, SwordReach,
    ::testing::Values(ReachCase{"JustInside", {5.99f, 0, 0}, true, true, false, true},
                      ReachCase{"AtTheDistanceWithSpell", {6, 0, 0}, true, false, true, false},
                      ReachCase{"AtTheDistanceWithoutSpell", {0, 0, 6}, false, false, false, false},
                      ReachCase{"BeyondWithSpell", {6.01f, 0, 0}, true, false, true, false},
                      ReachCase{"DiagonalInside", {4.2f, 0, 4.2f}, true, true, false, true},
                      // 5.9 along the ground, 7.9 in space: height does not count.
                      ReachCase{"AboveTheHeroInside", {0, 5.25f, 5.9f}, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DetectionTest, ReachIsReportedOnEverySearchWhileTheEnemyStaysNear) {
    makeEnemy("Foe", {2, 0, 0});
    makeHero();
    // Drops whatever was reported while the hero was being activated, so three searches must give
    // exactly three hits.
    hits.clear();
    for (int i = 0; i < 3; ++i) untilNextSearch();
    ASSERT_EQ(hits.size(), 3u);
    for (const Hit& h : hits) EXPECT_FLOAT_EQ(h.distance, 2.f);
}

TEST_F(DetectionTest, WithoutASpellTheArcKeepsWhatItShowed) {
    bw::Enemy& foe = makeEnemy("Foe", {8, 0, 0});
    makeHero();
    thrower->ready = true;
    untilNextSearch();
    ASSERT_TRUE(shown(*arc));

    thrower->ready = false;  // the last orb was thrown
    // At 8 the enemy is out of sword reach and no spell is ready. The detector then leaves the arc
    // alone, so it stays up from the search before.
    untilNextSearch();
    EXPECT_TRUE(shown(*arc));
    EXPECT_FALSE(shown(*attack));

    // Coming into sword reach does hide the arc, spell or no spell.
    foe.transform().setPosition({2, 0, 0});
    untilNextSearch();
    EXPECT_TRUE(shown(*attack));
    EXPECT_FALSE(shown(*arc));

    // Same distance and same missing spell as in the second step, but the arc now stays down: the
    // outcome depends on what was shown before.
    foe.transform().setPosition({8, 0, 0});
    untilNextSearch();
    EXPECT_FALSE(shown(*arc)) << "hidden stays hidden without a spell";
    EXPECT_FALSE(shown(*attack));
}

TEST_F(DetectionTest, WhileTheHeroAttacksTheEnemyUpdatesButNothingIsShownOrReported) {
    makeEnemy("Near", {2, 0, 0});
    bw::Enemy& other = makeEnemy("Other", {5, 0, 0});
    makeHero();
    untilNextSearch();
    ASSERT_TRUE(shown(*attack));
    ASSERT_TRUE(throwRadius->enabled());

    detector->HideIndikators();
    EXPECT_FALSE(throwRadius->enabled());
    hits.clear();
    // Other moves from 5 to 1, nearer than Near at 2, so the next search has to change the current
    // enemy even while the indicators are hidden.
    other.transform().setPosition({1, 0, 0});
    untilNextSearch();
    EXPECT_EQ(currentEnemyName(), "Other");
    EXPECT_FALSE(shown(*attack));
    EXPECT_FALSE(shown(*arc));
    EXPECT_TRUE(hits.empty());

    detector->ShowIndickators();
    EXPECT_TRUE(throwRadius->enabled());
    // The radius mark is back at once, whereas the ring is checked after a search. The single hit
    // below belongs to this search; the one made while hidden added none.
    untilNextSearch();
    EXPECT_TRUE(shown(*attack));
    EXPECT_EQ(attack->Target(), &other);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].enemy, "Other");
}

TEST_F(DetectionTest, TheLastEnemyLeavingClearsTheCurrentEnemyAndHidesBoth) {
    bw::Enemy& foe = makeEnemy("Foe", {2, 0, 0});
    makeHero();
    untilNextSearch();
    ASSERT_TRUE(shown(*attack));
    // With a spell ready, moving out to 8 swaps the ring for the arc, so the arc is what has to
    // disappear when the enemy leaves.
    thrower->ready = true;
    foe.transform().setPosition({8, 0, 0});
    untilNextSearch();
    ASSERT_TRUE(shown(*arc));

    foe.transform().setPosition({15, 0, 0});  // out of the 10-unit search
    untilNextSearch();
    EXPECT_EQ(searches.back(), "");
    EXPECT_EQ(currentEnemy(), nullptr);
    EXPECT_FALSE(shown(*attack));
    EXPECT_FALSE(shown(*arc));
}

TEST_F(DetectionTest, ADeadEnemyStillStandingStaysCurrentAndAHiddenOneIsLeftOut) {
    bw::Enemy& dead = makeEnemy("Dead", {2, 0, 0});
    bw::Enemy& hidden = makeEnemy("Hidden", {3, 0, 0});
    makeEnemy("Alive", {4, 0, 0});
    makeHero();
    // Killed before the first search, so Dead is picked as a corpse, at 2 ahead of Alive at 4, and
    // not merely kept from earlier.
    dead.Kill();  // its die effect leaves it where it is
    untilNextSearch();
    EXPECT_EQ(currentEnemyName(), "Dead");

    hidden.object().setActive(false);
    std::vector<std::string> names;
    // The detector's list drops the inactive enemy at the time of the call, without waiting for a
    // search. After the next one the range's own list is down to the same two.
    for (eng::Transform* t : detector->EnemyesTransform()) names.push_back(t->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Dead", "Alive"})) << "left out before the next search";
    untilNextSearch();
    EXPECT_EQ(range->EnemyesTransform().size(), 2u);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(DetectionTest, TheHeroFindsHisDetector) {
    makeHero();
    EXPECT_EQ(bw::findEnemyDetector(*hero), detector);
    eng::Object* bystander = scene->createObject("Bystander");
    // An object without a detector gives null, so callers have to check the result.
    EXPECT_EQ(bw::findEnemyDetector(*bystander), nullptr);
}

TEST_F(DetectionTest, AGoneSpellThrowerIsNeverReady) {
    makeEnemy("Foe", {8, 0, 0});
    makeHero();
    // Left at true on purpose: if the destroyed thrower still counted, the enemy at 8 would bring
    // up the arc.
    thrower->ready = true;
    thrower->destroy();
    // Lets the destruction take effect before the search that must cope with it. `thrower` must
    // not be used from here on.
    frames(1);
    untilNextSearch();
    EXPECT_FALSE(shown(*arc));
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace detection_test

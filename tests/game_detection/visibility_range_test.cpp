// The periodic search: which enemy it reports, how often, and what it leaves out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/player/enemy_detector.h"
#include "tests/game_detection/detection_fixture.h"

namespace detection_test {
namespace {

std::vector<std::string> namesOf(const std::vector<eng::Ref<eng::Object>>& found) {
    std::vector<std::string> names;
    for (auto& ref : found) names.push_back(ref ? ref->name() : "<gone>");
    return names;
}

struct Placed {
    const char* name;
    glm::vec3 position;
};

struct ClosestCase {
    const char* label;
    std::vector<Placed> enemies;  // in creation order, which is the order the query returns
    const char* closest;
};

class ClosestEnemy : public DetectionTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestEnemy, IsTheNearestInTheHorizontalPlane) {
    std::vector<std::string> all;
    for (const Placed& p : GetParam().enemies) {
        makeEnemy(p.name, p.position);
        all.push_back(p.name);
    }
    makeHero();
    ASSERT_EQ(searches.size(), 1u) << "the first search runs as the search is enabled";
    EXPECT_EQ(searches.back(), GetParam().closest);
    EXPECT_EQ(currentEnemyName(), GetParam().closest);
    EXPECT_EQ(range->ClosestEnemy()->name(), GetParam().closest);
    EXPECT_TRUE(range->IsEnemiesNearby());
    EXPECT_EQ(namesOf(range->EnemyesTransform()), all);
}

INSTANTIATE_TEST_SUITE_P(
    Search, ClosestEnemy,
    ::testing::Values(
        ClosestCase{"Nearest", {{"Far", {5, 0, 0}}, {"Near", {0, 0, -2}}, {"Middle", {3, 0, 3}}}, "Near"},
        // 3 across and 4 up is 5 away in space but 3 on the ground, nearer than 4.
        ClosestCase{"HeightIgnored", {{"Level", {4, 0, 0}}, {"High", {0, 4, 3}}}, "High"},
        ClosestCase{"TieFirstFound", {{"First", {3, 0, 0}}, {"Second", {0, 0, 3}}}, "First"},
        ClosestCase{"TieFirstFoundOtherOrder", {{"Second", {0, 0, 3}}, {"First", {3, 0, 0}}}, "Second"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DetectionTest, SearchesEveryTenthOfAGameSecondNotEveryFrame) {
    makeEnemy("Foe", {2, 0, 0});
    makeHero();
    const double start = (*tw)->time().time();
    while ((*tw)->time().time() < start + 1.0 - 1e-6) frames(1);
    // 60 frames: the first search at once and one per 0.1 s, none in the frames between.
    EXPECT_GE(searches.size(), 10u);
    EXPECT_LE(searches.size(), 11u);
    for (size_t i = 1; i < searchTimes.size(); ++i) {
        const double gap = searchTimes[i] - searchTimes[i - 1];
        EXPECT_GE(gap, 0.1 - 1e-6) << "search " << i;
        EXPECT_LE(gap, 0.1 + 1.0 / 60.0 + 1e-6) << "search " << i;
    }

    // Slowed down, the period stays a tenth of game time and takes twice as long for real.
    (*tw)->time().setTimeScale(0.5f);
    untilNextSearch();
    const size_t from = searchTimes.size();
    for (int i = 0; i < 120; ++i) frames(1);
    ASSERT_GE(searchTimes.size(), from + 8);
    for (size_t i = from; i < searchTimes.size(); ++i) {
        EXPECT_GE(searchTimes[i] - searchTimes[i - 1], 0.1 - 1e-6) << "search " << i;
        EXPECT_LE(searchTimes[i] - searchTimes[i - 1], 0.1 + 0.5 / 60.0 + 1e-6) << "search " << i;
        EXPECT_GE(searchRealTimes[i] - searchRealTimes[i - 1], 0.2 - 1e-6) << "search " << i;
    }
}

TEST_F(DetectionTest, AMovedEnemyCountsFromTheNextSearchOnly) {
    bw::Enemy& far = makeEnemy("Far", {5, 0, 0});
    makeEnemy("Near", {2, 0, 0});
    makeHero();
    untilNextSearch();
    ASSERT_EQ(currentEnemyName(), "Near");

    far.transform().setPosition({1, 0, 0});
    int framesBefore = 0;
    const size_t count = searches.size();
    while (searches.size() == count && framesBefore < 60) {
        EXPECT_EQ(currentEnemyName(), "Near") << "after " << framesBefore << " frames";
        frames(1);
        ++framesBefore;
    }
    EXPECT_GE(framesBefore, 6) << "the next search waits a tenth of a second";
    EXPECT_EQ(currentEnemyName(), "Far");
}

TEST_F(DetectionTest, AnEnemyDestroyedBetweenSearchesIsDroppedWithoutACrash) {
    bw::Enemy& doomed = makeEnemy("Doomed", {2, 0, 0});
    bw::Enemy& other = makeEnemy("Other", {4, 0, 0});
    makeHero();
    untilNextSearch();
    frames(1);  // the indicator has drawn at the enemy once
    ASSERT_EQ(currentEnemyName(), "Doomed");

    doomed.object().destroy();
    frames(1);  // gone at the end of this frame; the next search is still ahead
    EXPECT_EQ(currentEnemy(), nullptr);
    bw::Enemy* enemy = &other;
    EXPECT_FALSE(detector->TryGetEnemy(enemy));
    EXPECT_EQ(enemy, nullptr);
    EXPECT_EQ(namesOf(range->EnemyesTransform()), (std::vector<std::string>{"<gone>", "Other"}));
    ASSERT_EQ(detector->EnemyesTransform().size(), 1u);
    EXPECT_EQ(&detector->EnemyesTransform()[0]->object(), &other.object());
    frames(2);  // the indicators keep running with their target gone

    untilNextSearch();
    EXPECT_EQ(currentEnemyName(), "Other");
    other.object().destroy();
    untilNextSearch();
    EXPECT_EQ(searches.back(), "");
    EXPECT_EQ(currentEnemy(), nullptr);
    EXPECT_TRUE(range->EnemyesTransform().empty());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(DetectionTest, CollidersOnTheEnemyLayerWithoutAnEnemyAreSkipped) {
    bw::Enemy& foe = makeEnemy("Foe", {4, 0, 0});
    // A limb of a ragdoll: on the enemy layer, nearer, its Enemy on the parent, not on itself.
    eng::Object& limb = makeProp("Limb", {1, 0, 0});
    limb.setParent(&foe.object(), true);
    makeProp("Crate", {0.5f, 0, 0});
    makeEnemy("OffLayer", {1.5f, 0, 0}, "Default");  // an Enemy the layer mask leaves out
    makeHero();
    EXPECT_EQ(searches.back(), "Foe");
    EXPECT_EQ(namesOf(range->EnemyesTransform()), (std::vector<std::string>{"Foe"}));

    foe.object().setActive(false);  // its limb goes with it; the crate stays
    untilNextSearch();
    EXPECT_EQ(searches.back(), "") << "a find without an Enemy is no enemy";
    EXPECT_FALSE(range->IsEnemiesNearby());
    EXPECT_EQ(currentEnemy(), nullptr);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(DetectionTest, AFailingListenerIsReportedAndTheSearchGoesOn) {
    makeEnemy("Foe", {2, 0, 0});
    makeHero();
    bool failed = false;
    range->EnemyDetected.add([&failed](bw::Enemy*) {
        if (failed) return;
        failed = true;
        throw eng::NullReferenceError("a listener's reference is missing");
    });
    untilNextSearch();
    ASSERT_TRUE(failed);
    EXPECT_EQ(errors(), 1);
    EXPECT_NE(logText().find("a listener's reference is missing"), std::string::npos) << logText();
    const size_t count = searches.size();
    untilNextSearch();
    untilNextSearch();
    EXPECT_EQ(searches.size(), count + 2);
    EXPECT_EQ(errors(), 1);
}

TEST_F(DetectionTest, DisablingStopsTheSearchAndEnablingSearchesAtOnce) {
    makeEnemy("Foe", {2, 0, 0});
    makeHero();
    range->setEnabled(false);
    const size_t count = searches.size();
    frames(30);
    EXPECT_EQ(searches.size(), count);
    EXPECT_EQ(range->ClosestEnemy()->name(), "Foe") << "the last results stay";
    EXPECT_EQ(range->EnemyesTransform().size(), 1u);

    range->setEnabled(true);
    EXPECT_EQ(searches.size(), count + 1);
    frames(30);
    EXPECT_GE(searches.size(), count + 5);
}

}  // namespace
}  // namespace detection_test

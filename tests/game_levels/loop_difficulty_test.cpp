// After the game wraps round its build list, a level played again is tougher: its enemies come
// with more health and harder blows, by loop, while the first pass and other scenes stay as the
// templates say.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/settings/settings_store.h"
#include "engine/core/world.h"
#include "game/core/level_tuning.h"
#include "game/enemies/enemy.h"
#include "game/waves/loop_difficulty.h"
#include "tests/game_support/game_test.h"

namespace loop_difficulty_test {
namespace {

TEST(LoopDifficulty, TheLoopFollowsTheDisplayedNumberPastTheBuildIndex) {
    struct Case {
        int displayed, buildIndex, sceneCount, firstLooped, loop;
    } cases[] = {
        {1, 1, 4, 1, 0},   // the first level, first time
        {3, 3, 4, 1, 0},   // the last level, first time
        {4, 1, 4, 1, 1},   // level 1 after the wrap
        {6, 3, 4, 1, 1},
        {7, 1, 4, 1, 2},
        {1, 3, 4, 1, 0},   // started directly with a fresh record
        {9, 2, 8, 2, 1},   // a build whose wrap skips index 1 (the tutorial): six levels a loop
        {8, 1, 8, 2, 0},   // the skipped scene itself never loops
        {5, 1, 1, 1, 0},   // a build of no levels
    };
    for (const Case& c : cases)
        EXPECT_EQ(bw::LoopDifficulty::LoopOf(c.displayed, c.buildIndex, c.sceneCount, c.firstLooped), c.loop)
            << c.displayed << " at " << c.buildIndex << " of " << c.sceneCount;
}

class LoopedLevel : public game_testing::GameTest {
protected:
    // The health and damage of the Courtyard's enemies as they come in, with the record's displayed
    // level number at `displayed`.
    std::vector<std::pair<float, float>> firstWave(int displayed) {
        openShippedWorld();
        (*tw)->settings().setString(
            "Quorvalendium", R"({"LevelNumber":2,"SessionCount":1,"LastLoginDate":"","RegistrationDate":"","DisplayedLevelNumber":)" +
                                 std::to_string(displayed) + R"(,"Soft":0,"Coins":0})");
        (*tw)->loadSceneNow("level1");
        auto shownNow = [&] {
            std::vector<std::pair<float, float>> shown;
            for (bw::Enemy* e : (*tw)->activeScene()->find("Level")->getComponentsInChildren<bw::Enemy>(false))
                shown.emplace_back(e->Health(), e->Damage());
            return shown;
        };
        runUntil([&] { return !shownNow().empty(); }, 4.f);
        return shownNow();
    }
};

TEST_F(LoopedLevel, EnemiesOfALevelPlayedAgainComeTougherByLoop) {
    // The Courtyard is build index 2 (after the boot scene and the tutorial), so it shows as
    // level 2 on its first pass; the wrap goes round every scene after the boot scene.
    const auto first = firstWave(2);
    ASSERT_FALSE(first.empty()) << "the Courtyard shows its first wave at the start";
    const int levels = (*tw)->sceneCount() - 1;
    const auto second = firstWave(2 + levels);      // one wrap
    const auto third = firstWave(2 + 2 * levels);   // two
    ASSERT_EQ(second.size(), first.size());
    ASSERT_EQ(third.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(second[i].first, first[i].first * 1.25f);
        EXPECT_FLOAT_EQ(second[i].second, first[i].second * 1.15f);
        EXPECT_FLOAT_EQ(third[i].first, first[i].first * 1.5f);
        EXPECT_FLOAT_EQ(third[i].second, first[i].second * 1.3f);
    }
    EXPECT_EQ(errors(), 0) << logText();

    (*tw)->loadSceneNow("sandbox");  // a scene that is no level is never tuned
    EXPECT_FLOAT_EQ(bw::LevelTuningOf(**tw).EnemyHealthFactor(), 1.f);
    EXPECT_FLOAT_EQ(bw::LevelTuningOf(**tw).EnemyDamageFactor(), 1.f);
}

}  // namespace
}  // namespace loop_difficulty_test

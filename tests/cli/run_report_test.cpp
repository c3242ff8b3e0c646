// The report's levels, told from the world's facts as the game flow, the waves and the ability
// choice publish them: one entry per level started, in order, each with its outcome, its waves,
// its time and its picks.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/run_report.h"
#include "engine/core/world.h"
#include "game/core/game_facts.h"
#include "tests/support/test_world.h"

namespace {

using bw::FactKind;
using json = nlohmann::ordered_json;

// The facts are published by hand, so a test sets their order and the time between them. The
// report is made when levels() is called, after the facts, and so has to work from what the world
// has kept of them.
class ReportLevels : public ::testing::Test {
protected:
    ReportLevels() { tw.scene("arena"); }
    // What index and count mean depends on the kind: for LevelStarted the index is the level's
    // number, for WaveStarted it is the wave counted from 0 and the count is how many waves the
    // level has. The defaults serve facts that carry neither.
    void publish(FactKind kind, int index = -1, int count = 0, const std::string& name = {}) {
        bw::GameFact fact;
        fact.kind = kind;
        fact.index = index;
        fact.count = count;
        fact.name = name;
        bw::FactsOf(*tw).Publish(fact);
    }
    // Sets the two fields publish() leaves at their defaults: whose death it was and what caused
    // it.
    void died(bool hero, bw::DamageCause cause) {
        bw::GameFact fact;
        fact.kind = FactKind::Died;
        fact.hero = hero;
        fact.cause = cause;
        bw::FactsOf(*tw).Publish(fact);
    }
    // Sixty frames of the default step make a second. The summed steps need not come out exact,
    // hence the tolerance of 1e-3 where times are compared.
    void seconds(int n) { tw.frames(60 * n); }
    json levels() { return app::RunReport(*tw).build()["levels"]; }

    testing_support::TestWorld tw;
};

// The four LevelStarted facts give four entries, the restart of level 2 being one of its own. An
// entry's time runs until the next level starts, not until its outcome.
TEST_F(ReportLevels, EachLevelPlayedIsAnEntryWithItsOutcomeWavesTimeAndPicks) {
    publish(FactKind::WaveStarted, 0, 9);  // a scene that is no level: not told
    seconds(1);
    publish(FactKind::LevelStarted, 1, 0, "level1");
    publish(FactKind::WaveStarted, 0, 2);
    publish(FactKind::AbilityPicked, -1, 0, "Vampirism");
    publish(FactKind::WaveDestroyed, 0, 2);
    publish(FactKind::WaveStarted, 1, 2);
    publish(FactKind::AbilityPicked, -1, 0, "Regeneration");
    seconds(2);
    publish(FactKind::WaveDestroyed, 1, 2);
    publish(FactKind::LevelFinished);
    publish(FactKind::LevelFailed);  // fallen on the finish panel: the level was already won
    seconds(1);
    publish(FactKind::LevelStarted, 2, 0, "level2");
    publish(FactKind::WaveStarted, 0, 3);
    seconds(4);
    // The enemy dies first and of another cause, so "arrow" below can come from the hero's death
    // alone.
    died(false, bw::DamageCause::Sword);  // an enemy's death tells nothing of the hero's
    died(true, bw::DamageCause::Arrow);
    publish(FactKind::LevelFailed);
    publish(FactKind::LevelStarted, 2, 0, "level2");  // the restart
    seconds(1);
    publish(FactKind::LevelStarted, 3, 0, "level3");  // passed on without an outcome
    publish(FactKind::WaveStarted, 0, 1);
    seconds(2);

    const json l = levels();
    ASSERT_EQ(l.size(), 4u) << l.dump(2);
    // The ordered json keeps keys as they were inserted, so this checks their order too, and that
    // a finished level has neither a "fell_to" nor a "lesson".
    std::vector<std::string> keys;
    for (auto it = l[0].begin(); it != l[0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "level", "outcome", "waves", "time", "abilities"}));

    EXPECT_EQ(l[0]["scene"], "level1");
    EXPECT_EQ(l[0]["level"], 1);
    EXPECT_EQ(l[0]["outcome"], "finished");
    EXPECT_EQ(l[0]["waves"], (json{{"total", 2}, {"generated", 2}, {"destroyed", 2}}));
    // Two seconds up to the finish and one more on the finish panel; the second before
    // LevelStarted is left out.
    EXPECT_NEAR(l[0]["time"].get<double>(), 3.0, 1e-3);
    EXPECT_EQ(l[0]["abilities"], (json{"Vampirism", "Regeneration"}));

    EXPECT_EQ(l[1]["outcome"], "game_over");
    // The total is the count told by WaveStarted, 3, while generated is the number of waves that
    // did start, 1.
    EXPECT_EQ(l[1]["waves"], (json{{"total", 3}, {"generated", 1}, {"destroyed", 0}}));
    EXPECT_NEAR(l[1]["time"].get<double>(), 4.0, 1e-3);
    EXPECT_EQ(l[1]["abilities"], json::array());
    EXPECT_EQ(l[1]["fell_to"], "arrow");
    EXPECT_FALSE(l[0].contains("fell_to")) << "he did not fall in level 1";

    EXPECT_EQ(l[2]["scene"], "level2");
    EXPECT_EQ(l[2]["outcome"], "left");
    EXPECT_EQ(l[2]["waves"], (json{{"total", 0}, {"generated", 0}, {"destroyed", 0}})) << "no wave told yet";
    EXPECT_NEAR(l[2]["time"].get<double>(), 1.0, 1e-3);

    EXPECT_EQ(l[3]["scene"], "level3");
    EXPECT_EQ(l[3]["outcome"], "running") << "the run ended in it";
    EXPECT_EQ(l[3]["waves"]["generated"], 1);
    EXPECT_NEAR(l[3]["time"].get<double>(), 2.0, 1e-3);
}

// A lesson belongs to the entry it was reached in: the skipped third entry, which follows one that
// got to "AvtoAttack", must not inherit it.
TEST_F(ReportLevels, TheTutorialNamesTheLastLessonItReachedAndASkippedOneSaysSo) {
    publish(FactKind::LevelStarted, 1, 0, "tutorial");
    publish(FactKind::LessonReached, -1, 0, "Move");
    publish(FactKind::LessonReached, -1, 0, "AvtoAttack");
    publish(FactKind::LessonReached, -1, 0, "BaseAttack");
    publish(FactKind::LevelFailed);
    publish(FactKind::LevelStarted, 1, 0, "tutorial");  // played again
    publish(FactKind::LessonReached, -1, 0, "Move");
    publish(FactKind::LessonReached, -1, 0, "AvtoAttack");
    seconds(1);
    publish(FactKind::LevelStarted, 1, 0, "tutorial");  // completed before: passes on at once
    publish(FactKind::LevelSkipped);
    publish(FactKind::LevelStarted, 2, 0, "level1");

    const json l = levels();
    ASSERT_EQ(l.size(), 4u) << l.dump(2);
    EXPECT_EQ(l[0]["outcome"], "game_over");
    EXPECT_EQ(l[0]["lesson"], "BaseAttack");
    EXPECT_EQ(l[1]["outcome"], "left");
    EXPECT_EQ(l[1]["lesson"], "AvtoAttack") << "where the player was when it was left";
    EXPECT_EQ(l[2]["outcome"], "skipped");
    EXPECT_FALSE(l[2].contains("lesson")) << "no lesson was played";
    EXPECT_FALSE(l[3].contains("lesson")) << "a level with waves has none";
}

TEST_F(ReportLevels, ARunOutsideEveryLevelHasNone) {
    seconds(1);
    const json r = app::RunReport(*tw).build();
    // The key is there with an empty array; a null would not compare equal.
    EXPECT_EQ(r["levels"], json::array());
}

}  // namespace

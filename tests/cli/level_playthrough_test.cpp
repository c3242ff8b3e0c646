// The bot plays the shipped game from a first boot through the real executable: the tutorial,
// then level 1 to its finish, every wave destroyed with an ability picked before each, the next
// level saved and reported; and the same seed plays the same game twice.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/run_command.h"
#include "tests/support/test_world.h"

namespace {

using nlohmann::json;

// Game seconds a run lasts: with seed 1 the bot finished the tutorial 15 s after the first boot,
// destroyed level 1's last wave at 69 s and tapped level 2 in at 71 s; the rest is room for a
// level or a bot that takes a little longer.
constexpr int kRunSeconds = 110;
// The displayed numbers: the tutorial is the first level the player is shown.
constexpr int kLevelOne = 2;

struct Playthrough {
    std::unique_ptr<testing_support::TempDir> data = std::make_unique<testing_support::TempDir>();
    int status = -1;
    std::string output;
    std::string reportText;
    json report;
};

std::unique_ptr<Playthrough> play(int seed) {
    auto run = std::make_unique<Playthrough>();
    const std::filesystem::path dir = run->data->path();
    const std::string cmd = std::string(BW_EXE) + " --headless --autoplay --seed " + std::to_string(seed) +
                            " --seconds " + std::to_string(kRunSeconds) + " --report " + (dir / "r.json").string() +
                            " --data-dir " + (dir / "data").string();
    run->status = testing_support::runCommand(cmd, &run->output);
    std::ifstream in(dir / "r.json");
    std::stringstream text;
    text << in.rdbuf();
    run->reportText = text.str();
    if (!run->reportText.empty()) run->report = json::parse(run->reportText);
    return run;
}

class LevelOnePlaythrough : public ::testing::Test {
protected:
    // One run shared by the tests (ctest runs each test in a process of its own, so the second
    // run of the seed is made only by the test that compares them).
    static void SetUpTestSuite() { first = play(1).release(); }
    static void TearDownTestSuite() { delete first; }
    void SetUp() override {
        ASSERT_EQ(first->status, 0) << first->output;
        ASSERT_TRUE(first->report.is_object()) << "no report";
    }
    static std::filesystem::path dataDir() { return first->data->path() / "data"; }

    static Playthrough* first;
};

Playthrough* LevelOnePlaythrough::first = nullptr;

TEST_F(LevelOnePlaythrough, TheReportTellsLevelOneFinishedWithEveryWaveDestroyedAndAPickPerWave) {
    const json& levels = first->report.at("levels");
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels[0].at("scene"), "tutorial");
    const json& level = levels[1];
    EXPECT_EQ(level.at("scene"), "level1");
    EXPECT_EQ(level.at("level"), kLevelOne);
    EXPECT_EQ(level.at("outcome"), "finished") << level.dump(2);
    const int total = level.at("waves").at("total");
    EXPECT_GT(total, 0);
    EXPECT_EQ(level.at("waves").at("generated"), total);
    EXPECT_EQ(level.at("waves").at("destroyed"), total);
    EXPECT_EQ(level.at("abilities").size(), static_cast<size_t>(total)) << level.at("abilities").dump();
    ASSERT_GE(levels.size(), 3u) << "level 2 was never loaded";
    EXPECT_EQ(levels[2].at("level"), kLevelOne + 1);
}

TEST_F(LevelOnePlaythrough, TheSaveRecordHoldsALaterLevelAndTheAnalyticsTheStartAndCompletionOfLevelOne) {
    std::ifstream settingsFile(dataDir() / "settings.json");
    const json settings = json::parse(settingsFile);
    const json record = json::parse(settings.at("Quorvalendium").get<std::string>());
    EXPECT_GT(record.at("LevelNumber").get<int>(), 2) << record.dump();
    EXPECT_GT(record.at("DisplayedLevelNumber").get<int>(), kLevelOne) << record.dump();

    std::vector<std::string> levelOne;  // the named events about level 1, in order
    std::ifstream events(dataDir() / "analytics" / "named-events.jsonl");
    for (std::string line; std::getline(events, line);) {
        if (line.empty()) continue;
        const json e = json::parse(line);
        if (e.contains("params") && e["params"].value("level", 0) == kLevelOne) levelOne.push_back(e.at("event"));
    }
    EXPECT_EQ(levelOne, (std::vector<std::string>{"level_start", "level_complete"}));
}

TEST_F(LevelOnePlaythrough, TwoRunsOfOneSeedWriteTheSameReport) {
    const std::unique_ptr<Playthrough> second = play(1);
    ASSERT_EQ(second->status, 0) << second->output;
    EXPECT_FALSE(first->reportText.empty());
    EXPECT_EQ(first->reportText, second->reportText);
}

}  // namespace

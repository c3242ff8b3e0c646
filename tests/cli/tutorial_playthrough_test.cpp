// A fresh install as the bot plays it through the real executable: the tutorial first, completed
// and remembered, then on into level 1; and a second start on the same save, which passes over the
// completed tutorial at once (counting it as completed) into the next level.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/run_game.h"
#include "tests/support/test_world.h"

namespace {

using nlohmann::json;

json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

class TutorialPlaythrough : public ::testing::Test {
protected:
    // The long first run is made once for the suite's tests.
    static void SetUpTestSuite() {
        data = new testing_support::TempDir();
        firstStatus = cli_testing::runGame("--headless --autoplay --seconds 900 --report " + (dir() / "r1.json").string() +
                                               " --data-dir " + (dir() / "data").string(),
                                           &firstOutput);
    }
    static void TearDownTestSuite() { delete data; }
    void SetUp() override { ASSERT_EQ(firstStatus, 0) << firstOutput; }

    static std::filesystem::path dir() { return data->path(); }
    static json settings() { return readJson(dir() / "data" / "settings.json"); }
    static json record() { return json::parse(settings().at("Quorvalendium").get<std::string>()); }

    static testing_support::TempDir* data;
    static int firstStatus;
    static std::string firstOutput;
};

testing_support::TempDir* TutorialPlaythrough::data = nullptr;
int TutorialPlaythrough::firstStatus = -1;
std::string TutorialPlaythrough::firstOutput;

TEST_F(TutorialPlaythrough, AFreshInstallFinishesTheTutorialRemembersItAndGoesOnIntoLevelOne) {
    const json report = readJson(dir() / "r1.json");
    const json& levels = report.at("levels");
    ASSERT_GE(levels.size(), 2u) << levels.dump(2);
    EXPECT_EQ(levels[0].at("scene"), "tutorial");
    EXPECT_EQ(levels[0].at("level"), 1);
    EXPECT_EQ(levels[0].at("outcome"), "finished") << levels[0].dump(2);
    EXPECT_EQ(levels[0].at("lesson"), "Win");
    EXPECT_EQ(levels[1].at("scene"), "level1");
    EXPECT_EQ(levels[1].at("level"), 2);

    EXPECT_EQ(settings().at("TutorialComlited"), 1);
    EXPECT_GT(record().at("LevelNumber").get<int>(), 1) << "a level past the tutorial";
}

TEST_F(TutorialPlaythrough, ASecondStartPassesOverTheCompletedTutorialAtOnce) {
    // Back into the tutorial, as a save made in it would be (the record names the level to load).
    json stored = settings();
    json saved = record();
    saved["LevelNumber"] = 1;
    const int displayed = saved.at("DisplayedLevelNumber");
    stored["Quorvalendium"] = saved.dump();
    std::ofstream(dir() / "data" / "settings.json") << stored.dump(2);
    const size_t eventsBefore = cli_testing::jsonLines(dir() / "data" / "analytics" / "named-events.jsonl").size();

    std::string output;
    ASSERT_EQ(cli_testing::runGame("--headless --autoplay --seconds 5 --report " + (dir() / "r2.json").string() +
                                       " --data-dir " + (dir() / "data").string(),
                                   &output),
              0)
        << output;
    const json levels = readJson(dir() / "r2.json").at("levels");
    ASSERT_EQ(levels.size(), 2u) << levels.dump(2);
    EXPECT_EQ(levels[0].at("scene"), "tutorial");
    EXPECT_EQ(levels[0].at("outcome"), "skipped");
    EXPECT_EQ(levels[0].at("level"), displayed);
    EXPECT_LT(levels[0].at("time").get<double>(), 0.1) << "at once";
    EXPECT_EQ(levels[1].at("scene"), "level1");
    EXPECT_EQ(levels[1].at("level"), displayed + 1) << "the displayed number grew";
    EXPECT_EQ(record().at("LevelNumber"), 2);
    EXPECT_EQ(record().at("DisplayedLevelNumber"), displayed + 1);

    const std::vector<json> events = cli_testing::jsonLines(dir() / "data" / "analytics" / "named-events.jsonl");
    // What the analytics heard of this start: the tutorial completed, and only then a level start,
    // the next level's (the tutorial was never played).
    std::vector<std::string> levelEvents;
    for (size_t i = eventsBefore; i < events.size(); ++i) {
        const std::string name = events[i].at("event");
        if (name == "level_start" || name == "level_complete")
            levelEvents.push_back(name + " " + std::to_string(events[i].at("params").at("level").get<int>()));
    }
    EXPECT_EQ(levelEvents, (std::vector<std::string>{"level_complete " + std::to_string(displayed),
                                                     "level_start " + std::to_string(displayed + 1)}));
}

}  // namespace

// The balance table: its numbers from hand-made runs, its reading of run reports, and
// `--balance` end to end on a copy of the content whose build holds only the first level.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/balance_table.h"
#include "tests/support/test_world.h"

namespace {

using nlohmann::json;

// Runs built in memory go through app::summariseBalance, and the rows it returns feed both the
// JSON and the text form, so the expected figures can be worked out by hand. Reports written as
// literals are turned into a BalanceRun, or must fail with an exact message. The last test starts
// the real executable through a shell and reads back its output, its table and its plot. The
// helper here names the scene after the index, which is why rows can later be looked up as
// "level1".
app::BalanceRun run(int index, bool cleared, double time, float health, std::string fellTo = "",
                    std::vector<std::string> abilities = {}) {
    app::BalanceRun r;
    r.scene = "level" + std::to_string(index);
    r.buildIndex = index;
    r.cleared = cleared;
    r.time = time;
    r.healthLeft = health;
    r.fellTo = std::move(fellTo);
    r.abilities = std::move(abilities);
    return r;
}

TEST(BalanceTable, PercentilesByNearestRank) {
    struct Case {
        std::vector<double> values;
        double p, want;
    } cases[] = {
        {{}, 50, 0},
        {{7}, 90, 7},
        {{4, 1, 3, 2}, 50, 2},  // unsorted in, the lower middle of an even count
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 100, 10},
        {{5, 1}, 0, 1},
    };
    // Nearest rank picks the value at place ceil(p / 100 * n) of the sorted list, without
    // interpolating: ten values at 90 give place 9, four at 50 give place 2. At p = 0 the smallest
    // value is expected, and an empty list gives 0.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(app::percentile(c.values, c.p), c.want) << c.p;
}

TEST(BalanceTable, RowsPerLevelFromTheirRuns) {
    std::vector<app::BalanceRun> runs{
        run(2, false, 80, 0, "arrow", {"Vampirism"}),
        run(1, true, 50, 40, "", {"Regeneration", "Vampirism"}),
        run(1, true, 70, 90, "", {"Vampirism"}),
        run(1, false, 30, 0, "enemy_sword", {"Regeneration"}),
        run(1, true, 60, 60, "", {"Vampirism", "Magnet"}),
    };
    // Its time of 0 would show if it were counted: the median of 0 and 80 by nearest rank is 0,
    // while the check below wants 80.
    app::BalanceRun broken = run(2, false, 0, 0);
    broken.failed = true;
    runs.push_back(broken);

    const auto rows = app::summariseBalance(runs);
    ASSERT_EQ(rows.size(), 2u);
    const app::BalanceRow& first = rows[0];
    EXPECT_EQ(first.buildIndex, 1);  // build order, whatever order the runs came in
    EXPECT_EQ(first.runs, 4);
    EXPECT_DOUBLE_EQ(first.clearRate, 0.75);
    // Taken over all four runs, cleared or not: 30, 50, 60, 70 has 50 at place 2. The cleared runs
    // alone would give 60.
    EXPECT_DOUBLE_EQ(first.medianTime, 50);
    // 0.9 * 4 = 3.6 rounds up to place 4, the slowest run.
    EXPECT_DOUBLE_EQ(first.p90Time, 70);
    // The cleared runs left 40, 60 and 90, so 60 is the middle; with the lost run's 0 included it
    // would be 40.
    EXPECT_DOUBLE_EQ(first.medianHealthLeft, 60);  // of the cleared runs only
    // Comparing the whole map also proves that the cleared runs, whose fellTo is empty, add no
    // entry under "".
    EXPECT_EQ(first.falls, (std::map<std::string, int>{{"enemy_sword", 1}}));
    ASSERT_EQ(first.topAbilities.size(), 3u);
    // Counted per level and sorted by count: the level 2 run also had Vampirism, and would make
    // this 4 if it leaked in.
    EXPECT_EQ(first.topAbilities[0], (std::pair<std::string, int>{"Vampirism", 3}));
    EXPECT_EQ(first.topAbilities[1].second, 2);

    const app::BalanceRow& second = rows[1];
    EXPECT_EQ(second.runs, 2);  // a broken run counts against the clear rate
    EXPECT_EQ(second.brokenRuns, 1);
    EXPECT_DOUBLE_EQ(second.clearRate, 0.0);
    // No run of this level was cleared, so there is no health to take a median of and the result
    // falls back to 0.
    EXPECT_DOUBLE_EQ(second.medianHealthLeft, 0.0);
    EXPECT_DOUBLE_EQ(second.medianTime, 80);  // the broken run has no time

    const json table = app::balanceTableJson(rows);
    EXPECT_EQ(table["levels"][0]["scene"], "level1");
    EXPECT_EQ(table["levels"][0]["clear_rate"], 0.75);
    EXPECT_EQ(table["levels"][1]["falls"]["arrow"], 1);
    const std::string text = app::formatBalanceTable(rows);
    EXPECT_NE(text.find("75%"), std::string::npos) << text;
    EXPECT_NE(text.find("1 broken runs"), std::string::npos) << text;
}

TEST(BalanceTable, ReadsTheFirstLevelOfAReportAndNamesWhatIsWrong) {
    const json report = json::parse(R"({
        "hero": {"health": 35.5, "max_health": 100},
        "levels": [{"scene": "level2", "level": 2, "outcome": "game_over", "time": 41.5,
                    "abilities": ["Magnet"], "fell_to": "arrow"},
                   {"scene": "level2", "level": 2, "outcome": "finished", "time": 60, "abilities": []}]})");
    // The report holds two levels with different outcomes and times, so 41.5 and "game_over" can
    // only have come from the first. The health is read from "hero", outside the list of levels.
    const app::BalanceRun r = app::balanceRunFromReport(report, 2, "r.json");
    EXPECT_EQ(r.scene, "level2");
    EXPECT_FALSE(r.cleared);
    EXPECT_DOUBLE_EQ(r.time, 41.5);
    EXPECT_FLOAT_EQ(r.healthLeft, 35.5f);
    EXPECT_EQ(r.fellTo, "arrow");
    EXPECT_EQ(r.abilities, std::vector<std::string>{"Magnet"});

    struct Bad {
        const char* report;
        const char* says;
    } bad[] = {
        {R"({"levels": []})", "r.json: /levels: the run played no level"},
        {R"({"levels": [{"scene": "a", "outcome": "finished", "abilities": []}]})", "r.json: /levels/0: no \"time\""},
        {R"({"levels": [{"scene": "a", "outcome": "finished", "time": "soon", "abilities": []}]})",
         "r.json: /levels/0/time: not the kind of value expected, found \"soon\""},
    };
    for (const Bad& b : bad) {
        try {
            app::balanceRunFromReport(json::parse(b.report), 1, "r.json");
            // Reached only when nothing was thrown. An exception that is not a std::runtime_error
            // passes the handler below and fails the test through the framework.
            ADD_FAILURE() << "accepted " << b.report;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), b.says);
        }
    }
}

TEST(BalanceCommand, PlaysEachLevelOfTheBuildAndWritesTheTableAndItsPlot) {
    testing_support::TempDir dir;
    const std::filesystem::path content = dir.path() / "content";
    std::filesystem::copy(BW_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    json project;
    {
        // The inner block closes this stream before the same file is written again further down.
        std::ifstream in(content / "project.json");
        project = json::parse(in);
    }
    std::vector<std::string> build = project["scenes"];
    std::string firstLevel;
    for (const std::string& s : build)
        if (s.find("level1") != std::string::npos) firstLevel = s;
    ASSERT_FALSE(firstLevel.empty());
    // Two plain strings in braces become a JSON array; nlohmann makes an object only when each
    // element is itself a pair that starts with a string.
    project["scenes"] = {build.front(), firstLevel};  // the boot scene and one level
    // The unnamed stream is destroyed at the end of this statement, which flushes the file before
    // the command reads it.
    std::ofstream(content / "project.json") << project.dump(2);

    const std::filesystem::path report = dir.path() / "b.json";
    const std::string cmd = std::string(BW_EXE) + " --balance 2 --content " + content.string() + " --report " +
                            report.string() + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // Waits for the game to end, so the report and plot are complete when read below. The result
    // is a wait status, and the exit code may be taken from it only after WIFEXITED holds.
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("median s"), std::string::npos) << out;
    EXPECT_NE(out.find("level1"), std::string::npos) << out;

    std::ifstream in(report);
    ASSERT_TRUE(in) << "no " << report;
    const json table = json::parse(in);
    // The build lists two scenes but the table has one row: the boot scene is not counted as a
    // level.
    ASSERT_EQ(table["levels"].size(), 1u);
    const json& level = table["levels"][0];
    EXPECT_EQ(level["scene"], "level1");
    EXPECT_EQ(level["runs"], 2);
    EXPECT_EQ(level["broken_runs"], 0);
    EXPECT_GE(level["clear_rate"].get<double>(), 0.0);
    EXPECT_LE(level["clear_rate"].get<double>(), 1.0);
    EXPECT_GT(level["median_time"].get<double>(), 10.0);  // a level takes the bot some waves
    EXPECT_GE(level["p90_time"].get<double>(), level["median_time"].get<double>());

    std::ifstream png(dir.path() / "b.png", std::ios::binary);
    ASSERT_TRUE(png) << "no plot beside the table";
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file starts with a byte outside ASCII followed by the letters "PNG", hence the offset
    // of 1. A file too short leaves zeros in the buffer and fails here.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace

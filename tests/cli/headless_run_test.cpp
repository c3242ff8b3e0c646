// The executable run headless, as a bot or CI runs it: the save record, the analytics files and
// the exit status.
#include <cmath>

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/settings/data_folder_lock.h"
#include "tests/cli/run_game.h"
#include "tests/support/test_world.h"

using nlohmann::json;
using testing_support::TempDir;

namespace {

using cli_testing::jsonLines;
using cli_testing::runGame;

// Ordered, so the test sees the members in the order they are stored.
nlohmann::ordered_json saveRecord(const std::filesystem::path& dir) {
    std::ifstream in(dir / "settings.json");
    json settings = json::parse(in);
    // The record is stored as a string inside the settings JSON, so it is parsed a second time. A
    // missing entry makes at() throw, which fails the calling test.
    return nlohmann::ordered_json::parse(settings.at("Quorvalendium").get<std::string>());
}

TEST(HeadlessRun, FirstAndSecondBootWriteTheRecordAndTheAnalytics) {
    TempDir d;
    std::string out;
    ASSERT_EQ(runGame("--headless --frames 120 --data-dir " + d.path().string(), &out), 0) << out;
    auto record = saveRecord(d.path());
    EXPECT_EQ(record["LevelNumber"], 1);
    EXPECT_EQ(record["SessionCount"], 1);
    EXPECT_EQ(record["DisplayedLevelNumber"], 1);
    EXPECT_FALSE(record["RegistrationDate"].get<std::string>().empty());
    EXPECT_FALSE(record["LastLoginDate"].get<std::string>().empty());
    EXPECT_EQ(record["Soft"], 0);
    EXPECT_EQ(record["Coins"], 0);
    std::vector<std::string> order;
    // This check relies on ordered_json: the plain json type keeps its keys sorted, and would hide
    // the order in which they were stored.
    for (auto it = record.begin(); it != record.end(); ++it) order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"LevelNumber", "SessionCount", "LastLoginDate", "RegistrationDate",
                                               "DisplayedLevelNumber", "Soft", "Coins"}));

    auto named = jsonLines(d.path() / "analytics" / "named-events.jsonl");
    // Five covers the opening event and the four closing ones, and keeps size() - 4 below from
    // wrapping around.
    ASSERT_GE(named.size(), 5u);
    EXPECT_EQ(named.front()["event"], "game_start");
    EXPECT_EQ(named.front()["params"]["count"], 1);
    std::vector<std::string> last;
    // Only the two ends of the log are pinned down; whatever is logged between them may vary.
    for (size_t i = named.size() - 4; i < named.size(); ++i) last.push_back(named[i]["event"]);
    EXPECT_EQ(last, (std::vector<std::string>{"reg_day", "session_count", "days_in_game", "current_soft"}));

    auto progression = jsonLines(d.path() / "analytics" / "progression-events.jsonl");
    ASSERT_GE(progression.size(), 2u);
    EXPECT_EQ(progression[0]["call"], "initialize");
    EXPECT_EQ(progression[1]["name"], "game_start");

    // Kept for comparison with the second run, which uses the same folder: the session count must
    // go from 1 to 2 while the registration date stays.
    std::string registered = record["RegistrationDate"];
    ASSERT_EQ(runGame("--headless --frames 30 --data-dir " + d.path().string(), &out), 0) << out;
    auto second = saveRecord(d.path());
    EXPECT_EQ(second["SessionCount"], 2);
    EXPECT_EQ(second["RegistrationDate"], registered);
}

TEST(HeadlessRun, GarbageSettingsAreKeptAsideAndTheGameStartsFresh) {
    TempDir d;
    std::ofstream(d.path() / "settings.json") << "{ this is not json";
    std::string out;
    ASSERT_EQ(runGame("--headless --frames 30 --data-dir " + d.path().string(), &out), 0) << out;
    EXPECT_NE(out.find("settings.json"), std::string::npos) << out;
    // A count of 1 shows that a new record was begun after the unreadable file was put away.
    EXPECT_EQ(saveRecord(d.path())["SessionCount"], 1);
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(d.path()))
        if (e.path().filename().string().starts_with("settings.json.corrupt-")) {
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            // The copy must hold the original bytes, so nothing the player had is lost. The count
            // after the loop also demands exactly one such copy.
            EXPECT_EQ(ss.str(), "{ this is not json");
            ++kept;
        }
    EXPECT_EQ(kept, 1);
}

TEST(HeadlessRun, ADamagedSettingsFileIsSetAsideAndTheGameStartsAndPlays) {
    TempDir d;
    // Well-formed JSON this time, but 1e400 is beyond the largest double, about 1.8e308, so the
    // parser rejects it for its value and not its syntax.
    d.write("settings.json", R"({"TutorialComlited": 1, "v": 1e400})");
    std::string out;
    ASSERT_EQ(runGame("--headless --frames 120 --data-dir " + d.path().string(), &out), 0) << out;
    EXPECT_NE(out.find("number overflow parsing '1e400' (at /v); kept it as"), std::string::npos) << out;
    EXPECT_EQ(saveRecord(d.path())["LevelNumber"], 1);
    ASSERT_EQ(runGame("--headless --frames 30 --data-dir " + d.path().string(), &out), 0) << out;
    // Reaching 2 proves that the first run left a settings file that the next one can read.
    EXPECT_EQ(saveRecord(d.path())["SessionCount"], 2);
}

TEST(HeadlessRun, ASecondGameOnTheSameDataFolderStopsWithAClearMessageAndTouchesNothing) {
    TempDir d;
    std::string out;
    {
        // Held by the test process itself, which is why the message must name the result of
        // getpid(). The end of the block releases it, and the run after the block can then
        // succeed.
        const eng::DataFolderLock held(d.path());  // as a game that is running holds it
        EXPECT_EQ(runGame("--headless --frames 30 --data-dir " + d.path().string(), &out), 1);
        EXPECT_NE(out.find("the data folder " + d.path().string() + " is in use by another running game (process " +
                           std::to_string(::getpid()) + ")"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("--data-dir"), std::string::npos) << out;
        // The refusal has to come before anything is written, so neither the save nor the
        // analytics folder may exist.
        EXPECT_FALSE(std::filesystem::exists(d.path() / "settings.json"));
        EXPECT_FALSE(std::filesystem::exists(d.path() / "analytics"));
    }
    // The lock goes with the game that held it.
    EXPECT_EQ(runGame("--headless --frames 30 --data-dir " + d.path().string(), &out), 0) << out;
}

TEST(HeadlessRun, BadArgumentsAndUnloadableContentFailClearly) {
    TempDir d;
    std::string out;
    // The exit status tells the two kinds of failure apart: 2 for arguments that make no sense, 1
    // for a valid command that cannot be carried out, such as an unknown scene.
    EXPECT_EQ(runGame("--frames many", &out), 2);
    EXPECT_NE(out.find("--frames needs a number"), std::string::npos) << out;
    EXPECT_EQ(runGame("--headless --frames 1 --scene nowhere --data-dir " + d.path().string(), &out), 1);
    EXPECT_NE(out.find("no scene named \"nowhere\""), std::string::npos) << out;
    // Both would drive the same stick and pointer.
    EXPECT_EQ(runGame("--headless --frames 1 --autoplay --input taps.jsonl --data-dir " + d.path().string(), &out), 2);
    EXPECT_NE(out.find("--autoplay and --input cannot be used together"), std::string::npos) << out;
}

json runReport(const std::string& args, const TempDir& d, const std::string& name = "report.json") {
    const std::filesystem::path file = d.path() / name;
    std::string out;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns json. A missing report comes back as a null value, so the
    // caller's own checks then fail.
    EXPECT_EQ(runGame(args + " --report " + file.string() + " --data-dir " + d.path().string(), &out), 0) << out;
    std::ifstream in(file);
    return in ? json::parse(in) : json();
}

int sum(const json& counts) {
    int n = 0;
    for (const auto& [key, value] : counts.items()) n += value.get<int>();
    return n;
}

// Before the fight has begun every count of it is there, at zero, under its own name.
TEST(HeadlessRun, TheReportCountsAttacksSpellsAndKillsByKind) {
    TempDir d;
    const json r = runReport("--headless --scene sandbox --frames 10", d);
    // Whole objects are compared, so an extra kind or a missing one fails as well as a count that
    // is not zero.
    EXPECT_EQ(r["attacks"], (json{{"base", 0}, {"rage", 0}, {"auto", 0}, {"throw", 0}}));
    EXPECT_EQ(r["spells"], (json{{"picked", json::object()}, {"thrown", json::object()}}));
    EXPECT_EQ(r["kills"], (json{{"sword", 0}, {"area", 0}, {"spell", 0}}));
}

// The bot plays the sandbox through the hero's input: it kills every enemy or all but one with
// base and rage strikes and throws of the spells it collects, and the same run gives the same
// report every time.
TEST(HeadlessRun, AutoplayFightsTheSandboxAndReplaysExactly) {
    TempDir d;
    const std::string args = "--headless --scene sandbox --autoplay --seconds 20";
    const json first = runReport(args, d, "first.json");
    // 20 seconds at 60 frames a second is 1200 frames. Slow motion advances the game clock by less
    // per frame, so more frames are needed to reach the same game time.
    EXPECT_GE(first["frames"].get<int>(), 1200) << "slow motion on hits stretches the frames";
    // The run can stop only at a frame boundary; the tolerance is a little more than one frame of
    // 1/60 s, about 0.017.
    EXPECT_NEAR(first["game_time"].get<double>(), 20.0, 0.02);
    const json& enemies = first["enemies"];
    EXPECT_GT(enemies["spawned"].get<int>(), 0);
    // One enemy may still be standing when the time runs out.
    EXPECT_GE(enemies["killed"].get<int>(), enemies["spawned"].get<int>() - 1) << first.dump(2);
    for (const char* kind : {"base", "rage", "throw"}) EXPECT_GT(first["attacks"][kind].get<int>(), 0) << kind;
    EXPECT_GT(sum(first["spells"]["picked"]), 0);
    EXPECT_GT(sum(first["spells"]["thrown"]), 0);
    const json& at = first["hero"]["position"];
    ASSERT_EQ(at.size(), 3u) << first["hero"];
    // Elements 0 and 2 are the ground plane; the height at index 1 is left out, so a hero who only
    // moved up or down would not pass.
    EXPECT_GT(std::hypot(at[0].get<double>(), at[2].get<double>()), 1.0) << "the hero started at the centre and went after them";
    // The second run uses the same data folder, so it also starts from the save the first one
    // left, and the report must still be equal in every field.
    EXPECT_EQ(runReport(args, d, "second.json"), first);
}

// A run stopped from outside (a terminal's Ctrl-C, a CI job's kill) ends as a run that reached its
// last frame: the report, the save and the session's exit events are written, and it exits 0.
class StoppedRun : public testing::TestWithParam<int> {};

TEST_P(StoppedRun, WritesItsReportSaveAndExitEvents) {
    TempDir d;
    const std::string report = (d.path() / "report.json").string(), dir = d.path().string();
    // So long a run cannot end by itself during the test; only the signal can stop it.
    std::vector<std::string> args{BW_EXE, "--headless", "--seconds", "100000", "--report", report, "--data-dir", dir};
    std::vector<char*> argv;
    // argv holds pointers into these strings, so args must stay alive and unchanged until the
    // process is started. The list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Started directly and not through a shell, so that pid is the game's own and the signal goes
    // to it.
    ASSERT_EQ(posix_spawn(&pid, BW_EXE, nullptr, nullptr, argv.data(), environ), 0);
    // The level's manager saves at its creation: from then on the run is in its frame loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Gives up after 30 seconds, so a game that never saves cannot hang the test here.
    while (!std::filesystem::exists(d.path() / "settings.json") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Leaves time for some frames to pass after the save, since the report must count more than 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, GetParam()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A signal left to its default action would end the process without an exit status, and
    // WIFEXITED would be false. A handled one ends in a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report";
    const json r = json::parse(in);
    EXPECT_GT(r["frames"].get<int>(), 0);
    // Read only after waitpid has returned, when the game can no longer be writing its files.
    EXPECT_EQ(saveRecord(d.path())["SessionCount"], 1);
    auto named = jsonLines(d.path() / "analytics" / "named-events.jsonl");
    ASSERT_GE(named.size(), 4u);
    EXPECT_EQ(named.back()["event"], "current_soft") << "the last of the exit events";
}

// Runs the test once per signal. The lambda turns the number into a readable suffix, "Term" or
// "Int"; these must differ and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BySignal, StoppedRun, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) { return info.param == SIGTERM ? "Term" : "Int"; });

}  // namespace

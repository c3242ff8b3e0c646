// The real executable killed at random moments of its saves: afterwards the settings file always
// parses, and the record in it is the one from before the kill or the one after.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/support/test_world.h"

namespace {

using nlohmann::json;

pid_t startGame(const std::filesystem::path& dataDir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string dir = dataDir.string();
        ::execl(BW_EXE, BW_EXE, "--headless", "--frames", "3", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// BW_KILL_RUNS=N runs more (or fewer) kills than CI's few dozen.
int killRuns() {
    const char* runs = std::getenv("BW_KILL_RUNS");
    return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 30;
}

TEST(KillDuringSaves, TheRecordIsAlwaysWholeAndEitherTheOldOrTheNewOne) {
    testing_support::TempDir data;
    const auto settings = data.path() / "settings.json";

    // One whole run sets the range of kill moments.
    const auto started = std::chrono::steady_clock::now();
    const pid_t first = startGame(data.path());
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    int sessions = json::parse(json::parse(readText(settings)).at("Quorvalendium").get<std::string>()).at("SessionCount");
    ASSERT_EQ(sessions, 1);

    std::mt19937 random(2027);  // kill moments only; the outcome must hold for every one of them
    std::uniform_int_distribution<long> moment(0, wholeRun);
    int interrupted = 0;
    for (int run = 0; run < killRuns(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const pid_t game = startGame(data.path());
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(game, SIGKILL);
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        interrupted += WIFSIGNALED(status);

        const std::string text = readText(settings);
        json stored, record;
        ASSERT_NO_THROW(stored = json::parse(text)) << text;
        ASSERT_NO_THROW(record = json::parse(stored.at("Quorvalendium").get<std::string>())) << text;
        const int now = record.at("SessionCount");
        EXPECT_TRUE(now == sessions || now == sessions + 1) << "had " << sessions << ", now " << now;
        EXPECT_GE(record.at("LevelNumber").get<int>(), 1);
        EXPECT_FALSE(record.at("RegistrationDate").get<std::string>().empty());
        sessions = now;
    }
    EXPECT_GT(interrupted, 0) << "no run was killed before it ended: the kill moments miss the saves";
}

}  // namespace

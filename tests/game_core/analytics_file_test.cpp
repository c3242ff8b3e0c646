// The analytics files hold whole lines only: an append is whole or undone, and a partial line left
// by an interrupted run is cut off before the next append.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/analytics/analytics_sink.h"
#include "tests/support/test_world.h"

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bw::AnalyticsJson event(const std::string& name) {
    bw::AnalyticsJson call;
    call["event"] = name;
    return call;
}

struct AnalyticsFile : ::testing::Test {
    testing_support::TempDir dir;
    std::filesystem::path file = dir.path() / "analytics" / "named-events.jsonl";
    std::vector<std::string> reports;
    bw::FileAnalyticsSink sink{file, [this](const std::string& m) { reports.push_back(m); }};
};

TEST_F(AnalyticsFile, APartialLastLineIsCutOffWithAReportBeforeTheNextAppend) {
    dir.write("analytics/named-events.jsonl", "{\"event\":\"game_start\"}\n{\"event\":\"lev");
    sink.Write(event("level_start"));
    EXPECT_EQ(readText(file), "{\"event\":\"game_start\"}\n{\"event\":\"level_start\"}\n");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(file.string() + " ended in a partial line of 13 bytes"), std::string::npos) << reports[0];

    // Only a partial line is cut: a file of whole lines is left alone.
    sink.Write(event("restart"));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(readText(file), "{\"event\":\"game_start\"}\n{\"event\":\"level_start\"}\n{\"event\":\"restart\"}\n");
}

TEST_F(AnalyticsFile, AFileOfOnlyAPartialLineIsEmptiedBeforeTheAppend) {
    dir.write("analytics/named-events.jsonl", std::string(10000, 'x'));  // longer than one read of the scan
    sink.Write(event("game_start"));
    EXPECT_EQ(readText(file), "{\"event\":\"game_start\"}\n");
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(AnalyticsFile, AnAppendTheDiskCannotTakeLeavesNoPartOfItsLine) {
    sink.Write(event("game_start"));
    const std::string before = readText(file);
    // A file-size limit makes the disk "full" a few bytes into the next line, in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(before.size() + 10), static_cast<rlim_t>(before.size() + 10)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        bool lost = false;
        bw::FileAnalyticsSink limited(file, [&](const std::string& m) { lost = m.find("is lost") != std::string::npos; });
        limited.Write(event(std::string(200, 'w')));
        ::_exit(lost ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no limit could be set, 4: the loss was not reported";
    EXPECT_EQ(readText(file), before);

    sink.Write(event("level_start"));
    EXPECT_EQ(readText(file), before + "{\"event\":\"level_start\"}\n");
    EXPECT_TRUE(reports.empty());
}

}  // namespace

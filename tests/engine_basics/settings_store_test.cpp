/*
 * Runs the settings store against real files, in a temporary folder made afresh for each test.
 * Stores opened through the fixture add their messages to one shared list, so a test can check
 * both the values and what was reported. A setter is expected to have written the file by the time
 * it returns, which is why a second store on the same path serves to show what reached the disk.
 * The later tests damage or block the files, or kill a process while it writes, and check that the
 * last whole file survives. The last one covers the lock that keeps a data folder to one holder.
 */
#include "engine/settings/settings_store.h"
#include "engine/settings/data_folder_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/bw-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        file = dir / "settings.json";
    }
    void TearDown() override {
        // With an error code the removal cannot throw, so a failed clean-up does not hide the
        // result of the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The callback holds a pointer to the fixture, so the store must not outlive the test. Several
    // stores may be open at once and all report into the same list.
    eng::SettingsStore open() {
        return eng::SettingsStore(file, [this](const std::string& m) { messages.push_back(m); });
    }

    // A missing file reads as empty text.
    static std::string readText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeText(const fs::path& path, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the next line runs. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::vector<fs::path> corruptCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) found.push_back(entry.path());
        // A folder is listed in no fixed order; sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir, file;
    std::vector<std::string> messages;
};

TEST_F(SettingsStoreTest, ValuesSurviveANewInstanceInMissingFolders) {
    // Neither folder exists yet, so the first save has to create both.
    file = dir / "nested" / "deeper" / "settings.json";
    {
        auto store = open();
        EXPECT_FALSE(store.has("Quorvalendium"));
        store.setString("Quorvalendium", R"({"LevelNumber":3})");
        store.setInt("TutorialComlited", 1);
        store.setFloat("volume", 0.1f);
        store.setInt("TutorialComlited", 2);  // overwrite
    }
    auto again = open();
    // The value is itself JSON text with quotes in it, so this also checks that it is escaped and
    // restored.
    EXPECT_EQ(again.getString("Quorvalendium"), R"({"LevelNumber":3})");
    EXPECT_EQ(again.getInt("TutorialComlited"), 2);
    EXPECT_EQ(again.getFloat("volume"), 0.1f);
    EXPECT_TRUE(messages.empty());

    const std::string text = readText(file);
    EXPECT_NE(text.find("\n  \"TutorialComlited\": 2"), std::string::npos) << text;  // 2-space indent
    // As a double, 0.1f is 0.10000000149..., and those digits must not reach the file, yet reading
    // back has to give exactly 0.1f. The line has no comma after the number because "volume" sorts
    // last of the three keys.
    EXPECT_NE(text.find("\"volume\": 0.1\n"), std::string::npos) << text;           // no float noise
}

TEST_F(SettingsStoreTest, GettersOfAnotherKindGiveTheFallbackExceptIntAsFloat) {
    {
        auto store = open();
        store.setInt("int", 7);
        store.setFloat("float", 2.0f);  // a whole number must stay a float
        store.setString("text", "7");
    }
    auto store = open();
    EXPECT_EQ(store.getInt("int", -1), 7);
    // An integer read as a float is the one change of kind that is allowed.
    EXPECT_EQ(store.getFloat("int", -1.f), 7.f);
    EXPECT_EQ(store.getString("int", "fb"), "fb");

    EXPECT_EQ(store.getFloat("float", -1.f), 2.f);
    // 2.0 was stored, so the file must still tell it from the integer 2, or this would return 2
    // instead of the fallback.
    EXPECT_EQ(store.getInt("float", -1), -1);
    EXPECT_EQ(store.getString("float", "fb"), "fb");

    EXPECT_EQ(store.getString("text", "fb"), "7");
    EXPECT_EQ(store.getInt("text", -1), -1);
    EXPECT_EQ(store.getFloat("text", -1.f), -1.f);

    EXPECT_EQ(store.getInt("absent", 42), 42);
    EXPECT_EQ(store.getFloat("absent", 4.5f), 4.5f);
    EXPECT_EQ(store.getString("absent", "x"), "x");
}

TEST_F(SettingsStoreTest, HandEditedValuesOutOfRangeOrOfOtherJsonKindsReadAsFallbackAndAreKept) {
    writeText(file, R"({"big": 3000000000, "neg": -3000000000, "huge": 1e300, "flag": true, "list": [1]})");
    auto store = open();
    EXPECT_TRUE(messages.empty());
    // 3000000000 is above 2147483647, the largest int, so it gives the fallback instead of a
    // wrapped number. As a float it is in range, while 1e300 is not.
    EXPECT_EQ(store.getInt("big", -1), -1);
    EXPECT_EQ(store.getInt("neg", -1), -1);
    EXPECT_EQ(store.getFloat("big", -1.f), 3e9f);
    EXPECT_EQ(store.getFloat("huge", -1.f), -1.f);
    EXPECT_TRUE(store.has("flag"));
    EXPECT_EQ(store.getInt("flag", -1), -1);

    // Saving any key writes the whole file again, so values that no getter can return have to be
    // carried along unchanged.
    store.setInt("other", 1);
    const auto saved = nlohmann::json::parse(readText(file));
    EXPECT_EQ(saved.at("flag"), true);
    EXPECT_EQ(saved.at("list"), nlohmann::json::array({1}));
}

TEST_F(SettingsStoreTest, RemoveDeletesTheKeyAndAnAbsentKeyWritesNothing) {
    {
        auto store = open();
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.remove("a");
    }
    auto store = open();
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.getInt("b"), 2);

    const auto before = fs::last_write_time(file);
    // Two writes close together could carry the same time, so the file is set back an hour to make
    // even an immediate rewrite visible.
    fs::last_write_time(file, before - std::chrono::hours(1));  // any rewrite would move it forward
    store.remove("never-there");
    EXPECT_EQ(fs::last_write_time(file), before - std::chrono::hours(1));
}

TEST_F(SettingsStoreTest, ReloadPicksUpChangesMadeByAnotherInstance) {
    auto first = open();
    auto second = open();
    second.setInt("lives", 3);
    // Each store answers from its own copy in memory, so what another one wrote stays unseen until
    // reload().
    EXPECT_FALSE(first.has("lives"));
    first.reload();
    EXPECT_EQ(first.getInt("lives"), 3);
}

TEST_F(SettingsStoreTest, NonFiniteFloatIsReportedAndNotStored) {
    auto store = open();
    store.setFloat("speed", 1.5f);
    // JSON has no way to write infinity, so the value is turned down with a message naming the
    // key, and the earlier 1.5 stays.
    store.setFloat("speed", std::numeric_limits<float>::infinity());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("speed"), std::string::npos);
    EXPECT_EQ(store.getFloat("speed"), 1.5f);
}

struct CorruptCase {
    const char* name;
    std::string text;
    const char* expected;  // part of the message saying what is wrong
};

// "settings.json.corrupt-YYYYMMDD-HHMMSS"
bool isStampedCopyName(const std::string& name) {
    const std::string prefix = "settings.json.corrupt-";
    // The stamp is 8 digits, a dash and 6 digits, 15 characters in all. Checking the length first
    // keeps the indexes below inside the name.
    if (name.size() != prefix.size() + 15 || name.rfind(prefix, 0) != 0) return false;
    for (size_t i = 0; i < 15; ++i) {
        const char c = name[prefix.size() + i];
        // Position 8 is the dash. The cast is needed because isdigit is undefined for negative
        // char values.
        if (i == 8 ? c != '-' : !std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// GoogleTest calls this to print a parameter, so a failure shows the name of the case and not its
// text, which for one case runs to 100000 brackets.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreCorruptTest : public SettingsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SettingsStoreCorruptTest, IsKeptAsideWithAMessageAndTheStoreStartsEmpty) {
    const CorruptCase& c = GetParam();
    writeText(file, c.text);
    auto store = open();

    EXPECT_FALSE(store.has("a"));
    ASSERT_EQ(messages.size(), 1u);
    const std::string& message = messages[0];
    // rfind from position 0 matches only at the start, so the message has to begin with the path
    // of the file.
    EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;

    const auto copies = corruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(isStampedCopyName(copies[0].filename().string())) << copies[0];
    EXPECT_NE(message.find("kept it as " + copies[0].string()), std::string::npos) << message;
    EXPECT_EQ(readText(copies[0]), c.text);
    // The bad file is moved, not copied, so nothing is left under the old name for the next start
    // to stumble over.
    EXPECT_FALSE(fs::exists(file));

    // The next save makes a new file and must leave the copy as it was.
    store.setInt("a", 1);
    EXPECT_EQ(readText(copies[0]), c.text);
    EXPECT_EQ(open().getInt("a"), 1);
}

// In "not", the n could begin null but the o cannot follow it, hence column 2. The array is good
// JSON and fails only because settings need an object at the top. The number 1e400 fills columns
// 15 to 19 and is reported at its last character.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreCorruptTest,
    ::testing::Values(CorruptCase{"Garbage", "not json at all", "line 1, column 2: syntax error while parsing value"},
                      CorruptCase{"Truncated", "{\n  \"a\": 1,\n  \"b\": \"hal", "line 3, column 12: "},  // one past the end
                      CorruptCase{"Empty", "", "line 1, column 1: "},
                      CorruptCase{"Array", "[1, 2]", "top level: expected a JSON object, found array"},
                      // The library throws another kind of exception for these than for syntax.
                      CorruptCase{"NumberBeyondADouble", "{\"a\": 1, \"v\": 1e400}", "line 1, column 19: number overflow parsing '1e400' (at /v)"},
                      // Loaded whole, the first save would overflow the stack writing it back.
                      CorruptCase{"NestedTooDeep", "{\"v\": " + std::string(50000, '[') + std::string(50000, ']') + "}",
                                  "nested deeper than 128 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
    // Opening a FIFO for reading normally waits until something opens it for writing, which
    // nothing here does.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    // In a child, so that a store that blocks on the FIFO fails the test instead of hanging it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves through _exit from inside the callback, so it never runs the rest of
        // the test program or its clean-up. Its exit code carries the result: 0 for the expected
        // message, 3 for another and 4 if the constructor returned without a word.
        eng::SettingsStore store(file, [](const std::string& m) {
            ::_exit(m.find("not a regular file (a FIFO); starting with empty settings") != std::string::npos ? 0 : 3);
        });
        ::_exit(4);  // nothing reported
    }
    int status = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running. 500 tries of 10 ms give it
    // 5 seconds before it is killed.
    for (int tries = 0; tries < 500 && done == 0; ++tries) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0) ::usleep(10000);
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "opening a FIFO as the settings file did not return within 5 s";
    }
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: another message, 4: no message";
}

TEST_F(SettingsStoreTest, ReloadOfACorruptFileKeepsEachCopyUnderItsOwnName) {
    auto store = open();
    store.setInt("a", 1);
    writeText(file, "first bad");
    store.reload();
    // The stamp in the name goes down to the second only, so two copies in the same second need
    // something more to tell them apart, or the second would replace the first.
    writeText(file, "second bad");  // very likely within the same second as the first
    store.reload();

    ASSERT_EQ(messages.size(), 2u);
    const auto copies = corruptCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> texts{readText(copies[0]), readText(copies[1])};
    // The order of the names need not be the order in which the copies were made, so the texts are
    // compared sorted.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"first bad", "second bad"}));
    EXPECT_FALSE(store.has("a"));
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    auto store = open();
    store.setInt("level", 1);
    const std::string before = readText(file);
    // Tests run as root, so a read-only folder would not stop the write: block the temp path.
    fs::create_directories(fs::path(file.string() + ".tmp") / "occupied");

    store.setInt("level", 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(file.string() + ": could not save settings", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(std::generic_category().message(EISDIR)), std::string::npos) << messages[0];
    // Memory and disk now differ: this store goes on with 2, while a new one finds the 1 that was
    // last saved.
    EXPECT_EQ(store.getInt("level"), 2);
    EXPECT_EQ(readText(file), before);
    EXPECT_EQ(open().getInt("level"), 1);
}

TEST_F(SettingsStoreTest, WriteOverAFolderFailsCleanlyWithoutLeavingATempFile) {
    // Here the temporary file can be written, but renaming it over a folder fails with EISDIR. The
    // store then has to remove the temporary file itself.
    fs::create_directories(file / "occupied");
    auto store = open();
    messages.clear();  // the unreadable "file" itself is reported on load
    store.setString("name", "x");

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(file.string() + ": could not save settings", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(std::generic_category().message(EISDIR)), std::string::npos) << messages[0];
    EXPECT_EQ(store.getString("name"), "x");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    EXPECT_TRUE(fs::exists(file / "occupied"));
}

TEST_F(SettingsStoreTest, LeftoverTempFileIsIgnoredAndRemoved) {
    open().setInt("kept", 5);
    const fs::path tmp = file.string() + ".tmp";
    // This is what a writer stopped halfway leaves behind. It must not be read in place of the
    // real file, and merely opening a store has to clear it away.
    writeText(tmp, "{\"kept\": 99, \"half\": ");
    auto store = open();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(store.getInt("kept"), 5);
    EXPECT_FALSE(store.has("half"));
    EXPECT_FALSE(fs::exists(tmp));
}

// Each write holds one self-checking payload, so a torn or mixed file cannot pass for a good one.
std::string payloadFor(int n) { return std::to_string(n) + ":" + std::string(4000 + n % 97, char('a' + n % 26)); }

// Takes the number before the colon and builds the whole payload again to compare. The length and
// the letter both depend on the number: 28 gives 4028 times 'c'. A text that starts with no number
// is read as 0 and then fails the comparison.
bool isPayload(const std::string& text, int& n) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    n = std::atoi(text.substr(0, colon).c_str());
    return text == payloadFor(n);
}

TEST_F(SettingsStoreTest, KillingAWriterAtAnyMomentLeavesAWholeFile) {
    open().setString("payload", payloadFor(0));
    open().setInt("untouched", 77);
    std::srand(12345);  // kill moments only; the outcome must hold for any of them

    int lastSeen = 0;
    for (int round = 0; round < 12; ++round) {
        // Through this pipe the child tells when its first write is complete; without it the kill
        // could come before there was anything new to find.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            eng::SettingsStore store(file);
            // Counting goes on from the number found in the last round, so a higher number proves
            // that this round's child wrote it. The range is large enough to keep the child busy
            // until it is killed.
            for (int n = lastSeen + 1; n < lastSeen + 100000; ++n) {
                store.setString("payload", payloadFor(n));
                if (n == lastSeen + 1) (void)!::write(ready[1], "x", 1);  // one write is done
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte;
        // The parent has closed its own writing end, so if the child dies early this reads the end
        // of the pipe and fails instead of waiting forever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(std::rand() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone, so nothing writes to the folder while the result is
        // examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        messages.clear();
        auto store = open();
        // front() is evaluated only if the check fails, and then there is at least one message.
        EXPECT_TRUE(messages.empty()) << "round " << round << ": " << messages.front();
        int n = -1;
        ASSERT_TRUE(isPayload(store.getString("payload"), n)) << "round " << round;
        EXPECT_GT(n, lastSeen) << "round " << round;  // the child's first write had finished
        EXPECT_EQ(store.getInt("untouched"), 77);
        // A kill in the middle of a write can leave a temporary file, which opening the store must
        // have removed.
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
        lastSeen = n;
    }
}

TEST_F(SettingsStoreTest, TheDataFolderLockAdmitsOneHolderAtATime) {
    {
        const eng::DataFolderLock first(dir);
        try {
            // Both locks are taken in the same process and the second must still be refused, so
            // the lock may not depend on the holders being different processes. The error names
            // the process that has it, here this one.
            const eng::DataFolderLock second(dir);
            FAIL() << "two holders";
        } catch (const eng::DataFolderInUse& e) {
            EXPECT_NE(std::string(e.what()).find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(eng::DataFolderLock again(dir)) << "released with its holder";
}

}  // namespace

// Boot, the save record and level progression, played through scenes as the game runs them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/locale/date_text.h"
#include "engine/settings/settings_store.h"
#include "game/core/arena_loader1.h"
#include "game/core/data.h"
#include "game/core/game_facts.h"
#include "game/core/game_scene_manager.h"
#include "game/core/reload_button.h"
#include "tests/game_core/game_harness.h"

namespace {

using game_test::GameHarness;
using game_test::localTime;
using nlohmann::ordered_json;
using std::chrono::hours;

// The base instant of the tests; later sessions are written as hour offsets from it, so expected
// day counts can be read from the offsets.
const auto kRegistration = localTime(2026, 1, 10, 9, 15, 30);

// Formats with the same class the tests expect the game's dates to match, so the expected text
// holds in whatever locale the tests run.
std::string dateText(game_test::Clock::time_point t) { return eng::DateText().format(t); }

// Builds the exact text of a stored record. ordered_json keeps the order of insertion, so these
// assignments must stay in the order the game saves its members, or the text comparisons fail even
// when all values are equal.
std::string recordOf(int level, int sessions, const std::string& lastLogin, const std::string& registration, int displayed,
                     int soft = 0, int coins = 0) {
    ordered_json r;
    r["LevelNumber"] = level;
    r["SessionCount"] = sessions;
    r["LastLoginDate"] = lastLogin;
    r["RegistrationDate"] = registration;
    r["DisplayedLevelNumber"] = displayed;
    r["Soft"] = soft;
    r["Coins"] = coins;
    return r.dump();
}

// A stored record as the boot of `now` writes it for a first start.
std::string firstStartRecord(game_test::Clock::time_point now) {
    // Login and registration are the same instant on a first start, with level 1, one session and
    // displayed number 1.
    return recordOf(1, 1, dateText(now), dateText(now), 1);
}

// Checks the saved text before the frame that loads level one, which shows that the boot itself
// writes the record.
TEST(Boot, FirstStartCreatesTheRecordAndLoadsLevelOne) {
    GameHarness h;
    h.boot(kRegistration);
    EXPECT_TRUE(h.logged("Create new save data file"));
    EXPECT_FALSE(h.logged("Load old data file"));
    // The stored form: the seven members in declaration order, dates in the user's locale.
    EXPECT_EQ(h.recordText(), firstStartRecord(kRegistration));
    EXPECT_EQ(h.namedEvents(), std::vector<std::string>{R"({"event":"game_start","params":{"count":1}})"});

    h.frames(1);
    EXPECT_EQ(h.world().activeSceneIndex(), 1);
    EXPECT_EQ(h.record()["LevelNumber"], 1);
    EXPECT_EQ(h.world().errorCount(), 0);
}

// The second boot() makes a new World over the same data folder, so what it knows of the first run
// comes from the saved files.
TEST(Boot, SecondStartCountsTheSessionAndKeepsTheRegistration) {
    GameHarness h;
    h.boot(kRegistration);
    h.frames(2);
    h.quit();

    // Five hours on, the two dates differ, so a boot that overwrote the registration or left the
    // old login would show in the record text.
    const auto later = kRegistration + hours(5);
    h.boot(later);
    EXPECT_TRUE(h.logged("Load old data file"));
    EXPECT_FALSE(h.logged("Create new save data file"));
    EXPECT_EQ(h.recordText(), recordOf(1, 2, dateText(later), dateText(kRegistration), 1));
    // The analytics file outlives the run: the first session's line still leads it, and the new
    // session is appended at the end.
    EXPECT_EQ(h.namedEvents()[0], R"({"event":"game_start","params":{"count":1}})");
    EXPECT_EQ(h.namedEvents().back(), R"({"event":"game_start","params":{"count":2}})");
}

TEST(Boot, RemoveDataOnStartMakesEveryStartAFirstStartAndKeepsOtherSettings) {
    GameHarness h(3, /*removeDataOnStart=*/true);
    // start() rather than boot(), so that a record can be stored before the boot scene runs. The
    // same pattern serves the other tests with a prepared record.
    h.start(kRegistration + hours(1));
    h.storeRecord(recordOf(3, 7, "old", "older", 9, 40, 5));
    // An unrelated key in the same settings store; clearing the data must remove the save record
    // and leave this one.
    h.world().settings().setInt("TutorialComlited", 1);
    h.world().loadSceneNow(0);

    EXPECT_TRUE(h.logged("Create new save data file"));
    EXPECT_EQ(h.recordText(), firstStartRecord(kRegistration + hours(1)));
    EXPECT_EQ(h.world().settings().getInt("TutorialComlited"), 1);
    h.frames(1);
    EXPECT_EQ(h.world().activeSceneIndex(), 1);
}

// Stored texts that cannot be a record of this build. Each is reported with what is wrong and what
// it read, and the boot goes on exactly as a first start.
TEST(Boot, UnusableStoredRecordIsTreatedAsMissing) {
    // The stored text and a piece of the problem to be logged. The cases go from text that doesn't
    // parse, through numbers too big for their type (18446744073709551615 is 2^64 - 1) and wrong
    // member types, to well-formed records whose level isn't in the build. The harness builds
    // three levels by default, so 0 and 4 sit just outside 1..3.
    struct Case {
        std::string stored;
        const char* problem;
    } cases[] = {
        {"garbage{", "not JSON"},
        // The library throws other exceptions than its syntax error for these two.
        {R"({"LevelNumber": 1, "Soft": 1e400})", "not JSON (line 1, column 32: number overflow parsing '1e400' (at /Soft))"},
        {R"({"LevelNumber": 1, "Coins": )" + std::string(200, '[') + std::string(200, ']') + "}", "nested deeper than 128 levels"},
        {R"({"LevelNumber": 18446744073709551615})", "Quorvalendium/LevelNumber: integer out of range"},
        {R"({"LevelNumber": 1, "SessionCount": -9223372036854775808})", "Quorvalendium/SessionCount: integer out of range"},
        {"[1, 2, 3]", "must be a JSON object"},
        {R"({"LevelNumber": "two", "SessionCount": 3})", "Quorvalendium/LevelNumber: expected an integer"},
        {R"({"LevelNumber": 1, "SessionCount": 2.5})", "Quorvalendium/SessionCount: expected an integer"},
        {R"({"LevelNumber": 1, "RegistrationDate": 5})", "Quorvalendium/RegistrationDate: expected text"},
        {R"({"LevelNumber": 1, "Soft": 9999999999})", "Quorvalendium/Soft: integer out of range"},
        {R"({"LevelNumber": 0, "SessionCount": 3})", "Quorvalendium/LevelNumber: 0 is not a level scene of the build (levels: 1..3)"},
        {R"({"LevelNumber": 4, "SessionCount": 3})", "Quorvalendium/LevelNumber: 4 is not a level scene of the build (levels: 1..3)"},
        {R"({"SessionCount": 3})", "Quorvalendium/LevelNumber: 0 is not a level scene"},  // absent: the default 0
    };
    for (const auto& c : cases) {
        // Cut to 200 characters because the deeply nested case alone is over 400 long.
        SCOPED_TRACE(c.stored.substr(0, 200));
        // A new harness per case gives a new data folder, so no case sees the record that the one
        // before it left behind.
        GameHarness h;
        h.start(kRegistration);
        h.storeRecord(c.stored);
        h.world().loadSceneNow(0);

        // The stored text itself must be in the log, since the boot is about to overwrite it and
        // the log is then the only place to recover it from.
        EXPECT_TRUE(h.loggedContainingAll({"settings.json", c.problem, "treated as missing", c.stored}));
        EXPECT_TRUE(h.logged("Create new save data file"));
        EXPECT_FALSE(h.logged("Load old data file"));
        // Comparing the whole text proves that nothing of the rejected record leaks through: a
        // stored SessionCount of 3 must give 1 here, not 4.
        EXPECT_EQ(h.recordText(), firstStartRecord(kRegistration));
        h.frames(1);
        EXPECT_EQ(h.world().activeSceneIndex(), 1);
        EXPECT_EQ(h.world().errorCount(), 0);
    }
}

// A sink that fails like an unreachable service.
class ThrowingSink : public bw::AnalyticsSink {
public:
    void Write(const bw::AnalyticsJson&) override { throw std::runtime_error("service unreachable"); }
};

// The sink throws in the middle of the first boot. The record must then be absent, because a
// half-filled one would be read as a real save by the next start.
TEST(Boot, AFirstBootStoppedBeforeItsSaveLeavesNoRecordRatherThanAnIncompleteOne) {
    GameHarness h;
    {
        // The game-start report comes between filling in the new record and saving it.
        game_test::ScopedSink failing(bw::AnalyticsService::NamedEvents, std::make_shared<ThrowingSink>());
        // boot() returns normally: the world catches the exception and counts it, which the next
        // check reads. The failing sink is gone once the block ends, so the second boot reports to
        // the file again.
        h.boot(kRegistration);
    }
    EXPECT_EQ(h.world().errorCount(), 1);
    EXPECT_FALSE(h.world().settings().has("Quorvalendium")) << h.recordText();

    // With no record saved, the registration becomes the time of this later boot, not of the one
    // that failed.
    h.boot(kRegistration + hours(1));
    EXPECT_TRUE(h.logged("Create new save data file"));
    EXPECT_FALSE(h.loggedContaining("treated as missing"));
    EXPECT_EQ(h.recordText(), firstStartRecord(kRegistration + hours(1)));
}

// 2147483647 is the largest 32-bit int. The boot would raise SessionCount and the completion
// DisplayedLevelNumber, so each counter gets one increment that has to be held at the top.
TEST(Boot, CountersAtTheTopOfTheirRangeStayThereInsteadOfWrapping) {
    GameHarness h;
    h.start(kRegistration);
    // "x" and "y" aren't dates, yet no error is expected: loading and completing a level don't
    // depend on the stored dates being readable.
    h.storeRecord(recordOf(1, 2147483647, "x", "y", 2147483647));
    h.world().loadSceneNow(0);
    h.frames(2);
    h.level<bw::GameSceneManager>().LoadNextScene();
    EXPECT_EQ(h.record()["SessionCount"], 2147483647);
    EXPECT_EQ(h.record()["DisplayedLevelNumber"], 2147483647);
    EXPECT_EQ(h.world().errorCount(), 0);
}

// LevelNumber and RegistrationDate are kept, SessionCount goes from 4 to 5, and the login date is
// the boot's. DisplayedLevelNumber, absent from the text, is expected as 1, and Soft and Coins as
// 0.
TEST(Boot, StoredRecordWithExtraMembersIsUsed) {
    GameHarness h;
    h.start(kRegistration + hours(2));
    h.storeRecord(R"({"LevelNumber": 2, "SessionCount": 4, "RegistrationDate": "reg", "Future": true})");
    h.world().loadSceneNow(0);
    EXPECT_TRUE(h.logged("Load old data file"));
    // Absent members keep their defaults; the unknown one is dropped at the next save.
    EXPECT_EQ(h.recordText(), recordOf(2, 5, dateText(kRegistration + hours(2)), "reg", 1));
}

// Without the boot scene nobody counts a session or fills in dates, so the replacement has 0
// sessions and empty dates; the level adds its own index, 2.
TEST(Level, UnusableRecordWhenALevelIsLoadedDirectlyIsReplaced) {
    GameHarness h;
    h.start(kRegistration);
    h.storeRecord("{broken");
    h.world().loadSceneNow(2);
    EXPECT_TRUE(h.loggedContainingAll({"Quorvalendium", "not JSON", "treated as missing"}));
    EXPECT_EQ(h.recordText(), recordOf(2, 0, "", "", 1));
}

// Follows two numbers that part at the wrap: the build index to load, which returns to 1 because
// index 0 is the boot scene, and the number shown to the player, which goes on to 4 and 5.
TEST(Level, CompletingLevelsAdvancesAndWrapsAfterTheLastWhileTheDisplayedNumberGrows) {
    GameHarness h(3);
    h.boot(kRegistration);
    h.frames(1);
    // Build of 4 scenes: 1 -> 2 -> 3 -> 1 -> 2, the displayed number never wraps.
    const struct {
        int nextIndex, displayed;
    } steps[] = {{2, 2}, {3, 3}, {1, 4}, {2, 5}};
    // Holds the displayed number of the level being finished. That is what level_complete reports,
    // so after the wrap it is 4 for the scene at index 1.
    int completed = 1;
    for (const auto& s : steps) {
        SCOPED_TRACE("completing displayed level " + std::to_string(completed));
        // Saves and reports at once but leaves the scene change to a later frame, so the record
        // can be checked while the old level is still active.
        h.level<bw::GameSceneManager>().LoadNextScene();
        // Saved before the scene changes.
        EXPECT_EQ(h.record()["LevelNumber"], s.nextIndex);
        EXPECT_EQ(h.record()["DisplayedLevelNumber"], s.displayed);
        // The clock is pinned and the level has run for only a frame or two, so time_spent is 0.
        EXPECT_EQ(h.namedEvents().back(),
                  R"({"event":"level_complete","params":{"level":)" + std::to_string(completed) + R"(,"time_spent":0}})");
        // One frame to change the scene and one for the new level to start, log its number and
        // send level_start.
        h.frames(2);
        EXPECT_EQ(h.world().activeSceneIndex(), s.nextIndex);
        EXPECT_EQ(h.logLines().back(), std::to_string(s.displayed)) << "the level start logs the displayed number";
        EXPECT_EQ(h.namedEvents().back(), R"({"event":"level_start","params":{"level":)" + std::to_string(s.displayed) + "}}");
        completed = s.displayed;
    }
    // Four completions within one run; the session count moves with boots, not with levels.
    EXPECT_EQ(h.record()["SessionCount"], 1);
    EXPECT_EQ(h.world().errorCount(), 0);
}

// The smallest wrap: the level after 1 is 1 again, while the displayed number still goes up to 2.
TEST(Level, ABuildWithOneLevelReplaysItAfterCompletion) {
    GameHarness h(1);
    h.boot(kRegistration);
    h.frames(1);
    h.level<bw::GameSceneManager>().LoadNextScene();
    h.frames(1);
    EXPECT_EQ(h.world().activeSceneIndex(), 1);
    EXPECT_EQ(h.record()["LevelNumber"], 1);
    EXPECT_EQ(h.record()["DisplayedLevelNumber"], 2);
}

// A scene outside the build has no index to record, so the stored level stays 2. Completing it
// goes to level 1, not to the level after the stored one, and still raises the displayed number
// from 6 to 7.
TEST(Level, ASceneOutsideTheBuildKeepsTheStoredLevelAndCompletesToLevelOne) {
    GameHarness h;
    // Rewrites the project so that sandbox is a named scene next to the three build levels.
    h.content.writeProject(3, {"sandbox"});
    h.content.write("scenes/sandbox.json", R"({"objects": [{"name": "Level", "components": [
        {"type": "Data"},
        {"type": "AnalyticManager", "_namedEventReporter": "data/analytics/named_event_reporter.json",
         "_progressionEventReporter": "data/analytics/progression_event_reporter.json"},
        {"type": "GameSceneManager", "_analytic": "Level", "_data": "Level"}]}]})");
    h.start(kRegistration);
    h.storeRecord(recordOf(2, 3, "a", "b", 6));
    h.world().loadSceneNow("sandbox");
    EXPECT_EQ(h.record()["LevelNumber"], 2);
    h.level<bw::GameSceneManager>().LoadNextScene();
    h.frames(1);
    EXPECT_EQ(h.world().activeSceneIndex(), 1);
    EXPECT_EQ(h.record()["DisplayedLevelNumber"], 7);
}

// Moves to level 2 first, so the record differs from a first start's and a restart that reset it
// would be noticed.
TEST(Level, RestartReportsAndReloadsWithoutTouchingTheRecord) {
    GameHarness h;
    h.boot(kRegistration);
    h.frames(1);
    h.level<bw::GameSceneManager>().LoadNextScene();
    h.frames(2);
    // The whole text is kept for comparison, so a change to any member after the restart or the
    // failure shows.
    const std::string before = h.recordText();

    EXPECT_TRUE(h.level<bw::GameSceneManager>().invokeOperation("ReloadScene"));  // as the game-over button calls it
    EXPECT_EQ(h.namedEvents().back(), R"({"event":"restart","params":{"level":2}})");
    h.frames(2);
    EXPECT_EQ(h.world().activeSceneIndex(), 2);
    EXPECT_EQ(h.recordText(), before);
    EXPECT_EQ(h.namedEvents().back(), R"({"event":"level_start","params":{"level":2}})");

    // A failure is only reported.
    const auto eventsBefore = h.namedEvents().size();
    // Unlike a restart, a failure doesn't load anything: the same scene stays active and exactly
    // one event is added.
    EXPECT_TRUE(h.level<bw::GameSceneManager>().invokeOperation("LevelFail"));
    EXPECT_EQ(h.namedEvents().back(), R"({"event":"fail","params":{"level":2,"time_spent":0}})");
    h.frames(1);
    EXPECT_EQ(h.world().activeSceneIndex(), 2);
    EXPECT_EQ(h.namedEvents().size(), eventsBefore + 1);
    EXPECT_EQ(h.recordText(), before);
}

// Each level start is a fact of the record too: the scene and the number the player sees, which
// a completion raises and a restart keeps.
TEST(Level, EveryLevelStartIsPublishedWithItsSceneAndDisplayedNumber) {
    // Level 1 starts, its completion starts level 2 as number 2, and the restart starts level 2
    // again under the same number, which gives the three entries expected below.
    GameHarness h;
    h.boot(kRegistration);
    h.frames(2);
    h.level<bw::GameSceneManager>().LoadNextScene();
    h.frames(2);
    h.level<bw::GameSceneManager>().ReloadScene();
    h.frames(2);
    // Other kinds of fact are filtered out. What remains keeps the order of publication, with the
    // scene in name and the displayed number in index.
    std::vector<std::string> started;
    for (const bw::GameFact& fact : bw::FactsOf(h.world()).Facts())
        if (fact.kind == bw::FactKind::LevelStarted) started.push_back(fact.name + " " + std::to_string(fact.index));
    EXPECT_EQ(started, (std::vector<std::string>{"level1 1", "level2 2", "level2 2"}));
}

// Both buttons change scenes without going through the scene manager's completion or restart, so
// no such event may appear and the displayed number must not rise.
TEST(Level, ButtonsLoadScenesWithoutReportsAndTheLevelRecordsItselfAtCreation) {
    GameHarness h;
    h.boot(kRegistration);
    h.frames(2);
    // Taken after level one has reported its start, so later counts measure what the buttons add.
    const auto events = h.namedEvents().size();

    EXPECT_TRUE(h.level<bw::ReloadButton>().invokeOperation("Reload"));
    // Exactly one frame: the scene has changed, but the new level hasn't started yet. A second
    // frame here would add its level_start and break the equality below.
    h.frames(1);
    EXPECT_EQ(h.world().activeSceneIndex(), 1);
    EXPECT_EQ(h.namedEvents().size(), events) << "the reload button reports nothing";
    h.frames(1);  // the reloaded level reports its start

    // The test level's ArenaLoader1 loads build index 3; the record follows from that level's creation.
    EXPECT_TRUE(h.level<bw::ArenaLoader1>().invokeOperation("LoadNextArena"));
    h.frames(1);
    EXPECT_EQ(h.world().activeSceneIndex(), 3);
    // The arena button doesn't save anything itself; the loaded level writes its own index when it
    // is created. The displayed number stays 1 because no level was completed.
    EXPECT_EQ(h.record()["LevelNumber"], 3);
    EXPECT_EQ(h.record()["DisplayedLevelNumber"], 1);
    h.frames(1);
    EXPECT_EQ(h.namedEvents().size(), events + 2) << "only the two level starts";
}

// Days in game: from the registration to the start of the session that quits, truncated.
TEST(Quit, ReportsWholeDaysFromRegistrationToTheSessionStart) {
    const struct {
        // Counted from the session start, not the quit, and rounded down: a start at +47 h gives 1
        // although the quit at +49 h is past two full days, and +20 h gives 0 although the quit at
        // +30 h is past one.
        int sessionStartHours, quitHours, days;
    } cases[] = {{0, 0, 0}, {30, 36, 1}, {20, 30, 0}, {47, 49, 1}, {49, 49, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("session at +" + std::to_string(c.sessionStartHours) + " h, quit at +" + std::to_string(c.quitHours) + " h");
        GameHarness h;
        h.boot(kRegistration);
        h.frames(1);
        h.quit();
        h.boot(kRegistration + hours(c.sessionStartHours));
        h.frames(2);
        // Moves the clock while the level is running, so a count taken from the current time
        // instead of the session start gives a wrong number in the 20/30 and 47/49 cases.
        h.world().clock().setFixed(kRegistration + hours(c.quitHours));
        h.quit();

        const auto events = h.namedEvents();
        // Protects the end() - 4 below, which would point before the start of a shorter list.
        ASSERT_GE(events.size(), 4u);
        // The exit events are the last four lines and their order is fixed: registration,
        // sessions, days, soft currency. Other tests pick them by position from the end.
        EXPECT_EQ(std::vector<std::string>(events.end() - 4, events.end()),
                  (std::vector<std::string>{R"({"event":"reg_day","params":{"date":")" + dateText(kRegistration) + R"("}})",
                                            R"({"event":"session_count","params":{"count":2}})",
                                            R"({"event":"days_in_game","params":{"day":)" + std::to_string(c.days) + "}}",
                                            R"({"event":"current_soft","params":{"current_soft":0}})"}));
        EXPECT_EQ(h.world().errorCount(), 0);
    }
}

// The first run quits before any level is loaded, so no exit events may be sent. The second quits
// from a level, whose soft and coin values must reach both the event and the record.
TEST(Quit, SavesTheLevelsRecordAndTheBootSceneReportsNoExit) {
    GameHarness h;
    h.boot(kRegistration);
    h.quit();  // still in the boot scene
    for (auto& e : h.namedEvents()) EXPECT_EQ(e.find("reg_day"), std::string::npos) << e;

    h.boot(kRegistration);
    h.frames(2);
    h.level<bw::Data>().SetCurrentSoft(12);
    h.level<bw::Data>().SetCurrentCoins(3);
    h.quit();
    EXPECT_EQ(h.namedEvents().back(), R"({"event":"current_soft","params":{"current_soft":12}})");
    EXPECT_EQ(h.record()["Soft"], 12);
    EXPECT_EQ(h.record()["Coins"], 3);
}

// The login date is valid and only the registration is out of range, so the logged complaint can
// come from no other member.
TEST(Quit, DatesFarOutsideTheClocksRangeCountAsUnreadable) {
    // Read as the year 246, such a date once overflowed the time arithmetic at quit.
    for (const char* far : {"01/02/246", "01/02/246 10:00:00", "12/31/99999 23:59:59"}) {
        SCOPED_TRACE(far);
        GameHarness h;
        h.start(kRegistration);
        h.storeRecord(recordOf(1, 3, dateText(kRegistration), far, 4));
        h.world().loadSceneNow(0);
        h.frames(2);
        h.quit();
        EXPECT_EQ(h.world().errorCount(), 0);
        EXPECT_TRUE(h.loggedContainingAll({"Quorvalendium/RegistrationDate", "not a date and time"}));
        const auto events = h.namedEvents();
        // Second from the end, because current_soft is the last exit event.
        EXPECT_EQ(events[events.size() - 2], R"({"event":"days_in_game","params":{"day":0}})");
    }
}

// The bad date affects only the day count; the exit events still go out and the save still
// happens.
TEST(Quit, UnreadableDateCountsAsZeroDaysAndTheRecordIsStillSaved) {
    GameHarness h;
    // A date as a device in another locale wrote it: one this locale cannot read.
    std::string foreign;
    // Takes the first candidate that the locale of the test machine can't parse. Several national
    // formats are tried because any one of them may be readable somewhere.
    for (const char* candidate : {"23.12.2025 09:00:00", "12/23/2025 09:00:00 AM", "2025年12月23日 09時00分00秒"})
        if (foreign.empty() && !eng::DateText().parse(candidate)) foreign = candidate;
    // Stops here if the locale reads all candidates, since the rest would then test nothing.
    ASSERT_FALSE(foreign.empty());
    h.start(kRegistration + hours(72));
    h.storeRecord(recordOf(1, 3, foreign, foreign, 4));
    h.world().loadSceneNow(0);
    h.frames(2);
    h.level<bw::Data>().SetCurrentSoft(8);
    h.quit();

    EXPECT_EQ(h.world().errorCount(), 0);
    EXPECT_TRUE(h.loggedContainingAll({"settings.json", "Quorvalendium/RegistrationDate", "\"" + foreign + "\"",
                                       "not a date and time", "count as 0"}));
    const auto events = h.namedEvents();
    // The stored registration is reported as it stands, without being parsed, so even an
    // unreadable date arrives unchanged.
    EXPECT_EQ(events[events.size() - 4], R"({"event":"reg_day","params":{"date":")" + foreign + R"("}})");
    EXPECT_EQ(events[events.size() - 2], R"({"event":"days_in_game","params":{"day":0}})");
    EXPECT_EQ(h.record()["Soft"], 8);
    // The boot counted this session, 3 + 1 = 4, and the save at quit keeps it.
    EXPECT_EQ(h.record()["SessionCount"], 4);
}

// Breaks one service at a time, because an exception from either must not stop the save that
// follows the exit events.
TEST(Quit, FailingExitEventsNeverPreventTheSave) {
    for (auto service : {bw::AnalyticsService::NamedEvents, bw::AnalyticsService::ProgressionEvents}) {
        SCOPED_TRACE(service == bw::AnalyticsService::NamedEvents ? "first service" : "second service");
        GameHarness h;
        h.boot(kRegistration);
        h.frames(2);
        h.level<bw::Data>().SetCurrentSoft(21);
        {
            // Installed only around the quit, so the boot and level start report normally and the
            // one error counted below comes from the exit.
            game_test::ScopedSink failing(service, std::make_shared<ThrowingSink>());
            h.quit();
        }
        EXPECT_EQ(h.record()["Soft"], 21);
        EXPECT_EQ(h.world().errorCount(), 1);
        EXPECT_TRUE(h.loggedContainingAll({"exit events", "service unreachable"}));
    }
}

// The level's AnalyticManager leaves _progressionEventReporter out, so reports to the second
// service fail with a null reference, once at the level start and once at the quit.
TEST(Quit, MissingAdapterAtExitIsReportedAndTheRecordIsStillSaved) {
    GameHarness h;
    h.content.write("scenes/level1.json", R"({"objects": [{"name": "Level", "components": [
        {"type": "Data"},
        {"type": "AnalyticManager", "_namedEventReporter": "data/analytics/named_event_reporter.json"},
        {"type": "GameSceneManager", "_analytic": "Level", "_data": "Level"}]}]})");
    h.boot(kRegistration);
    h.frames(2);  // the level start stops at the missing adapter, after the first service got it
    EXPECT_EQ(h.world().errorCount(), 1);
    h.level<bw::Data>().SetCurrentSoft(2);
    h.quit();
    // One more than before the quit: the exit events add a single error, however many of them
    // there are.
    EXPECT_EQ(h.world().errorCount(), 2);
    EXPECT_TRUE(h.loggedContainingAll({"exit events", "null reference", "_progressionEventReporter is not set"}));
    EXPECT_EQ(h.record()["Soft"], 2);
    // The last exit event still reaches the first service, so the missing second adapter doesn't
    // cut the sequence short for the one that is set.
    EXPECT_EQ(h.namedEvents().back(), R"({"event":"current_soft","params":{"current_soft":2}})");
}

}  // namespace

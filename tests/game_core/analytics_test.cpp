// The analytics fan-out: the exact calls each service receives, and the rules for a missing adapter.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/error.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/locale/date_text.h"
#include "game/analytics/analytic_manager.h"
#include "game/core/game_scene_manager.h"
#include "tests/game_core/game_harness.h"

namespace {

using game_test::GameHarness;
using game_test::localTime;
using Lines = std::vector<std::string>;

// One instant pins the clock of each run here, so the registration date a first start writes is
// known in advance and the quit test can format the same value for its expected text.
const auto kNow = localTime(2026, 3, 14, 15, 9, 26);

// Loading the boot scene alone must already send these events, and no level exists yet. Both files
// are compared whole, so an extra or doubled line fails the test. The second service gets two
// lines for one start: its initialize call, then the Start event.
TEST(Analytics, BootReportsTheGameStartToBothServicesAfterInitialisingTheSecond) {
    GameHarness h;
    h.boot(kNow);
    EXPECT_EQ(h.namedEvents(), (Lines{R"({"event":"game_start","params":{"count":1}})"}));
    EXPECT_EQ(h.progressionEvents(), (Lines{R"({"call":"initialize"})", R"({"status":"Start","name":"game_start","fields":{"count":1}})"}));

    // Two frames are needed: the level loads at the end of the first, and its start runs in the
    // second. After one frame the last line would still be game_start.
    h.frames(2);
    EXPECT_EQ(h.namedEvents().back(), R"({"event":"level_start","params":{"level":1}})");
    EXPECT_EQ(h.progressionEvents().back(), R"({"status":"Start","name":"level_start","fields":{"level":1}})");
}

// time_spent is scaled time since the level scene loaded, truncated toward zero.
TEST(Analytics, LevelCompleteAndFailReportTruncatedScaledTimeSinceTheSceneLoaded) {
    // The values separate truncation from rounding: 95.8 s at scale 0.5 is 47.9 s of game time and
    // must give 47, where rounding would give 48. Likewise 0.9 s gives 0, not 1.
    const struct {
        float timeScale, realSeconds;
        int timeSpent;
    } cases[] = {{1.f, 95.8f, 95}, {0.5f, 95.8f, 47}, {1.f, 0.9f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.realSeconds) + " s at scale " + std::to_string(c.timeScale));
        GameHarness h;
        // Only start() is used here, because boot() would load the boot scene at once and leave no
        // moment to store a record for it to read.
        h.start(kNow);
        // The displayed number 7 differs from the scene index 1, so the level value in the events
        // below shows which of the two is reported.
        h.storeRecord(R"({"LevelNumber":1,"SessionCount":4,"LastLoginDate":"","RegistrationDate":"","DisplayedLevelNumber":7,"Soft":0,"Coins":0})");
        h.world().loadSceneNow(0);
        h.frames(1);  // the level loads at the end of this frame
        ASSERT_EQ(h.world().activeSceneIndex(), 1);
        h.world().time().setTimeScale(c.timeScale);
        // One step has to carry the full 95.8 s. The maximum delta is raised above it, since a
        // lower cap would shorten the step and with it the expected time_spent. Scale and cap must
        // both be set before the step.
        h.world().time().setMaximumDeltaTime(200.f);
        // This step also runs the level's start, so the level_start lines come before the two
        // lines compared below.
        h.world().step(c.realSeconds);

        // Both calls fall in the same frame, so no time passes between them and they share one
        // time_spent. The failure goes first because it leaves the level in place, while
        // LoadNextScene asks for another scene.
        h.level<bw::GameSceneManager>().LevelFail();
        h.level<bw::GameSceneManager>().LoadNextScene();
        const std::string t = std::to_string(c.timeSpent);
        const auto named = h.namedEvents();
        const auto progression = h.progressionEvents();
        // Only the last two lines are compared, since the boot and the level start have already
        // written theirs to the same file.
        EXPECT_EQ(Lines(named.end() - 2, named.end()),
                  (Lines{R"({"event":"fail","params":{"level":7,"time_spent":)" + t + "}}",
                         R"({"event":"level_complete","params":{"level":7,"time_spent":)" + t + "}}"}));
        EXPECT_EQ(Lines(progression.end() - 2, progression.end()),
                  (Lines{R"({"status":"Fail","name":"fail","fields":{"level":7,"time_spent":)" + t + "}}",
                         R"({"status":"Complete","name":"level_complete","fields":{"level":7,"time_spent":)" + t + "}}"}));
    }
}

// The quit happens on the first session and at the registration instant itself, which gives a
// session count of 1 and 0 days.
TEST(Analytics, QuitReportsFourEventsToEachServiceWithTheLastOneNamedPerService) {
    GameHarness h;
    h.boot(kNow);
    // The level must be running before the quit: it is the level scene that reports the exit, and
    // the boot scene sends none of these events.
    h.frames(2);
    h.quit();
    // The text depends on the user's locale, so it is built with the same formatter the game's
    // dates go through instead of being written out here.
    const std::string date = eng::DateText().format(kNow);
    const auto named = h.namedEvents();
    const auto progression = h.progressionEvents();
    // ASSERT rather than EXPECT, because end() - 4 below would point before the beginning of a
    // shorter list.
    ASSERT_GE(named.size(), 4u);
    ASSERT_GE(progression.size(), 4u);
    // The event name is current_soft here and currentSoft for the second service, while the
    // parameter inside is current_soft for both.
    EXPECT_EQ(Lines(named.end() - 4, named.end()), (Lines{R"({"event":"reg_day","params":{"date":")" + date + R"("}})",
                                                          R"({"event":"session_count","params":{"count":1}})",
                                                          R"({"event":"days_in_game","params":{"day":0}})",
                                                          R"({"event":"current_soft","params":{"current_soft":0}})"}));
    EXPECT_EQ(Lines(progression.end() - 4, progression.end()),
              (Lines{R"({"status":"Undefined","name":"reg_day","fields":{"date":")" + date + R"("}})",
                     R"({"status":"Undefined","name":"session_count","fields":{"count":1}})",
                     R"({"status":"Undefined","name":"days_in_game","fields":{"day":0}})",
                     R"({"status":"Undefined","name":"currentSoft","fields":{"current_soft":0}})"}));
}

// A scene of three managers: both adapters, no first adapter, no second adapter.
class AnalyticsManagers : public ::testing::Test {
protected:
    // The project is rewritten with one named scene before the world starts. No boot scene is
    // loaded, so nothing has been sent when a test begins and whole files can be compared.
    void SetUp() override {
        h.content.writeProject(1, {"analytics"});
        const std::string named = R"("_namedEventReporter": "data/analytics/named_event_reporter.json")";
        const std::string progression = R"("_progressionEventReporter": "data/analytics/progression_event_reporter.json")";
        // An adapter is left unset by omitting its key from the component entry, so each of the
        // last two objects carries only one of the fragments above.
        h.content.write("scenes/analytics.json", R"({"objects": [
            {"name": "Both", "components": [{"type": "AnalyticManager", )" + named + ", " + progression + R"(}]},
            {"name": "NoNamed", "components": [{"type": "AnalyticManager", )" + progression + R"(}]},
            {"name": "NoProgression", "components": [{"type": "AnalyticManager", )" + named + R"(}]}]})");
        h.start(kNow);
        h.world().loadSceneNow("analytics");
    }
    // The name must be one of the three objects written in SetUp, as the lookup result is
    // dereferenced directly.
    bw::AnalyticManager& manager(const char* name) {
        return *h.world().activeScene()->find(name)->getComponent<bw::AnalyticManager>();
    }
    // The framework builds a new fixture for each test, so each one gets its own folders and empty
    // event files.
    GameHarness h;
};

TEST_F(AnalyticsManagers, EveryOperationSendsItsEventsInOrder) {
    auto& m = manager("Both");
    // The exit call with three arguments sends three events; current_soft is added only by the
    // form that takes a fourth. The wave time keeps its fraction, unlike time_spent, and must be
    // written as 95.8, although the float widened to double would print as 95.80000305.
    m.SendEventOnSoftSpend("booster", "shop", 30, 2);
    m.SendEventOnWaveComplete(3, 95.8f);
    m.SendEventOnGameExit("reg", 5, 2);
    EXPECT_EQ(h.namedEvents(), (Lines{R"({"event":"soft_spent","params":{"type":"booster","name":"shop","amount":30,"count":2}})",
                                      R"({"event":"wave_complete","params":{"number":3,"time":95.8}})",
                                      R"({"event":"reg_day","params":{"date":"reg"}})",
                                      R"({"event":"session_count","params":{"count":5}})",
                                      R"({"event":"days_in_game","params":{"day":2}})"}));
    EXPECT_EQ(h.progressionEvents(),
              (Lines{R"({"status":"Undefined","name":"soft_spent","fields":{"type":"booster","name":"shop","amount":30,"count":2}})",
                     R"({"status":"Undefined","name":"wave_complete","fields":{"number":3,"time":95.8}})",
                     R"({"status":"Undefined","name":"reg_day","fields":{"date":"reg"}})",
                     R"({"status":"Undefined","name":"session_count","fields":{"count":5}})",
                     R"({"status":"Undefined","name":"days_in_game","fields":{"day":2}})"}));
}

// Level complete and restart skip a missing adapter, fail skips only a missing second one; every
// other call stops with a null-reference error at the first missing adapter, after the ones before it.
TEST_F(AnalyticsManagers, MissingAdapterRules) {
    using Call = std::function<void(bw::AnalyticManager&)>;
    // One row per operation, with both forms of the exit call. SendEventOnGameInitialize counts
    // two lines for the second service, because its initialize call is recorded as well as the
    // event.
    const struct {
        const char* operation;
        Call call;
        size_t namedLines, progressionLines;  // what one call sends to each service
        bool skipsMissingNamed, skipsMissingProgression;
    } rows[] = {
        {"SendEventOnGameInitialize", [](auto& m) { m.SendEventOnGameInitialize(1); }, 1, 2, false, false},
        {"SendEventOnLevelStart", [](auto& m) { m.SendEventOnLevelStart(1); }, 1, 1, false, false},
        {"SendEventOnLevelComplete", [](auto& m) { m.SendEventOnLevelComplete(1); }, 1, 1, true, true},
        {"SendEventOnFail", [](auto& m) { m.SendEventOnFail(1); }, 1, 1, false, true},
        {"SendEventOnLevelRestart", [](auto& m) { m.SendEventOnLevelRestart(1); }, 1, 1, true, true},
        {"SendEventOnSoftSpend", [](auto& m) { m.SendEventOnSoftSpend("a", "b", 1, 1); }, 1, 1, false, false},
        {"SendEventOnGameExit", [](auto& m) { m.SendEventOnGameExit("d", 1, 0); }, 3, 3, false, false},
        {"SendEventOnGameExit", [](auto& m) { m.SendEventOnGameExit("d", 1, 0, 0); }, 4, 4, false, false},
        {"SendEventOnWaveComplete", [](auto& m) { m.SendEventOnWaveComplete(1, 1.5f); }, 1, 1, false, false},
    };
    for (const auto& r : rows) {
        for (bool namedMissing : {true, false}) {
            SCOPED_TRACE(std::string(r.operation) + (namedMissing ? " without the first adapter" : " without the second adapter"));
            // All rows share one world and its files, so each call is measured by how many lines
            // it adds.
            const size_t namedBefore = h.namedEvents().size(), progressionBefore = h.progressionEvents().size();
            const bool skips = namedMissing ? r.skipsMissingNamed : r.skipsMissingProgression;
            auto& m = manager(namedMissing ? "NoNamed" : "NoProgression");
            // The absent service can receive nothing, and the present one is first assumed to
            // receive its full count. That holds as it stands when the absence is skipped.
            size_t namedSent = namedMissing ? 0 : r.namedLines;
            size_t progressionSent = namedMissing ? r.progressionLines : 0;
            if (skips) {
                EXPECT_NO_THROW(r.call(m));
            } else {
                try {
                    r.call(m);
                    // A call that returns normally is a failure in this branch. It is recorded
                    // without ending the loop, so the remaining rows still run.
                    ADD_FAILURE() << "no error";
                } catch (const eng::NullReferenceError& e) {
                    const std::string field = namedMissing ? "_namedEventReporter" : "_progressionEventReporter";
                    // The message must name both the unset field and the operation, which is what
                    // lets a log reader find the scene object to correct.
                    EXPECT_NE(std::string(e.what()).find(field + " is not set (" + r.operation + ")"), std::string::npos) << e.what();
                }
                // The first service gets all its events before the second gets one. The
                // four-argument exit without the second adapter therefore still sends 4 and 0
                // lines, and without the first it sends 0 and 0.
                progressionSent = 0;  // a missing first adapter stops before the second
            }
            EXPECT_EQ(h.namedEvents().size() - namedBefore, namedSent);
            EXPECT_EQ(h.progressionEvents().size() - progressionBefore, progressionSent);
        }
    }
}

}  // namespace

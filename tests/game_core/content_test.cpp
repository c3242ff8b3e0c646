// The shipped scenes, and the stand-in level flow that walks a headless run through the build.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/error.h"
#include "engine/core/scene.h"
#include "engine/reflect/type_info.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/analytics/analytic_manager.h"
#include "game/core/data.h"
#include "game/core/game_scene_manager.h"
#include "game/core/game_state_machine.h"
#include "game/core/screensaver_scene_manager.h"
#include "tests/game_core/game_harness.h"
#include "tests/support/test_world.h"

namespace {

// Walks the root objects and returns at the first one whose subtree holds a T, so a scene passes
// wherever in its hierarchy the component sits. A scene without roots gives false.
template <class T>
bool sceneHas(eng::Scene& s) {
    for (auto& root : s.roots())
        if (root->getComponentInChildren<T>(true)) return true;
    return false;
}

// Uses one World for the boot and for loading each build index directly, so the error count at the
// end covers all those loads together.
TEST(ShippedContent, EveryBuildSceneLoadsWithItsManagersAndTheBootGoesToLevelOne) {
    testing_support::TestWorld tw;  // the game's own content folder, a fresh data folder
    ASSERT_GE(tw->sceneCount(), 3) << "the boot scene and at least two levels";
    tw->loadSceneNow(0);
    // The boot scene only asks for the level; the switch happens at the end of a frame, so the
    // active index can't be read straight after loadSceneNow(0).
    tw.frames(2);
    EXPECT_EQ(tw->activeSceneIndex(), 1);
    for (int i = 0; i < tw->sceneCount(); ++i) {
        SCOPED_TRACE("build index " + std::to_string(i));
        eng::Scene& s = tw->loadSceneNow(i);
        EXPECT_TRUE(sceneHas<bw::Data>(s));
        EXPECT_TRUE(sceneHas<bw::AnalyticManager>(s));
        // Index 0 is the boot scene and has its own manager; the level managers are required from
        // index 1 on.
        if (i == 0) {
            EXPECT_TRUE(sceneHas<bw::ScreensaverSceneManager>(s));
        } else {
            EXPECT_TRUE(sceneHas<bw::GameSceneManager>(s));
            EXPECT_TRUE(sceneHas<bw::GameStateMachine>(s));
        }
        tw.frames(1);
    }
    EXPECT_EQ(tw->errorCount(), 0);
}

// Four completions in a build of three levels, so the run passes the wrap from 3 to 1 and goes one
// level beyond it.
TEST(PlaceholderAutoAdvance, CompletesEachLevelAfterItsSecondsAndWrapsToTheFirst) {
    game_test::GameHarness h(3);
    // Replaces the harness's level scenes with one shared text. The state machine names
    // Flow/Advance as its first state, and that state's component is disabled in the file.
    for (int i = 1; i <= 3; ++i)
        h.content.write("scenes/level" + std::to_string(i) + ".json", R"({"objects": [
            {"name": "Level", "components": [
                {"type": "Data"},
                {"type": "AnalyticManager", "_namedEventReporter": "data/analytics/named_event_reporter.json",
                 "_progressionEventReporter": "data/analytics/progression_event_reporter.json"},
                {"type": "GameSceneManager", "_analytic": "Level", "_data": "Level"}]},
            {"name": "Flow", "components": [{"type": "GameStateMachine", "_firstState": "Flow/Advance"}], "children": [
                {"name": "Advance", "components": [
                    {"type": "PlaceholderAutoAdvanceState", "enabled": false, "_seconds": 0.5, "_sceneManager": "Level"}]}]}]})");
    h.boot(game_test::localTime(2026, 5, 1, 8, 0, 0));
    // boot() leaves the boot scene active; the level it asked for is loaded at the end of this
    // frame.
    h.frames(1);
    ASSERT_EQ(h.world().activeSceneIndex(), 1);
    // 0.5 s of game time in each level: 30 frames from the level's first frame to its completion.
    for (int expected : {2, 3, 1, 2}) {
        SCOPED_TRACE("towards build index " + std::to_string(expected));
        int frames = 0;
        const int from = h.world().activeSceneIndex();
        // The cap of 100 frames turns a level that never completes into a failed expectation
        // instead of an endless loop.
        while (h.world().activeSceneIndex() == from && frames < 100) {
            h.frames(1);
            ++frames;
        }
        EXPECT_EQ(h.world().activeSceneIndex(), expected);
        // At 60 frames a second, 0.5 s is 30 frames; one more is tolerated.
        EXPECT_GE(frames, 30);
        EXPECT_LE(frames, 31);
    }
    // Starts at 1 and rises with each of the four completions, 1 + 4 = 5, while the active level
    // has wrapped round to 2.
    EXPECT_EQ(h.record()["DisplayedLevelNumber"], 5);
    EXPECT_EQ(h.world().errorCount(), 0);
}

}  // namespace

// "type" and "enabled" are the keys of a component entry in a scene file: a field of that name
// could never be set from a file.
TEST(DeclaredFields, NoComponentFieldIsHiddenByAComponentEntryKey) {
    // Goes through the registry rather than a fixed list, so a newly registered component is
    // covered without touching the test.
    for (const eng::TypeInfo* t : eng::TypeRegistry::instance().all()) {
        if (t->kind != eng::TypeInfo::Kind::Component) continue;
        EXPECT_EQ(t->field("type"), nullptr) << t->name;
        EXPECT_EQ(t->field("enabled"), nullptr) << t->name;
    }
}

namespace {

// Values that load but would break the game (a hero who never dies, a holder that wraps) are
// content errors at the value.
TEST(DeclaredFields, GameValuesOutsideTheirLimitsAreContentErrors) {
    // Each entry pairs a component with a piece of the expected message, which holds the JSON path
    // of the bad value. 1e10 doesn't fit a 32-bit integer, so it is refused as an integer before
    // the 0 to 100 limit matters. The Player entry is fine itself; its error must point into the
    // stats file it refers to.
    const struct {
        const char* component;
        const char* expected;
    } cases[] = {
        {R"({"type": "SpellHolder", "_maxSpells": -1})", "/_maxSpells: must be between 0 and 100, found -1"},
        {R"({"type": "SpellHolder", "_maxSpells": 1e10})", "/_maxSpells: integer out of range"},
        {R"({"type": "VisibilityRange", "_searchRadius": -12})", "/_searchRadius: must be at least 0, found -12"},
        {R"({"type": "Player", "_statsBundleData": "data/stats.json"})", "data/stats.json: /_statsData/0/Value: must be at least 0, found -100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        // A fresh folder per case; stats.json is written for all of them but matters only to the
        // Player case.
        testing_support::TempDir content;
        content.write("data/stats.json", R"({"type": "StatsBundleData", "_statsData": [{"Label": "Health", "Value": -100}]})");
        content.write("scenes/s.json", std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}");
        testing_support::TestWorld tw(1, content.path());
        try {
            tw->content().buildSceneObjects("scenes/s.json");
            // Reached only if the build did not throw. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace

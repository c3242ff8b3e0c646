// The small HUD pieces: the canvases switch for the game flow, the click zone, colour markup and
// the level number.
#include <gtest/gtest.h>

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/core/data.h"
#include "game/ui/click_zone.h"
#include "game/ui/level_label.h"
#include "game/ui/string_extensions.h"
#include "game/ui/ui.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/screen_canvas.h"
#include "tests/game_support/wiring.h"

namespace {

using game_testing::setField;

// Each test builds the few objects it needs in a scene named "level", points the component's
// fields at them by object path through setField, then drives the component and reads the result
// off the scene. The colour test needs no world, so it stands outside this fixture.
class HudPieces : public game_testing::GameTest {
protected:
    HudPieces() {
        openShippedWorld();
        scene = &(*tw)->createScene("level");
    }
};

TEST_F(HudPieces, TheFlowShowsAndHidesEachCanvasOnItsOwn) {
    eng::Object& input = game_testing::makeScreenCanvas(*scene, "Input");
    eng::Object& stats = game_testing::makeScreenCanvas(*scene, "Stats");
    auto* ui = scene->createObject("Flow")->addComponent<bw::UI>();
    setField(*ui, "_inputCanvas", "Input");
    setField(*ui, "_playerStatsCanvas", "Stats");

    // Both canvases are checked after the first call, and again after input comes back while the
    // stats stay hidden, so a switch that moved the two together would fail.
    ui->DisableInputUI();
    EXPECT_FALSE(input.activeSelf());
    EXPECT_TRUE(stats.activeSelf());
    ui->DisablePlayerStatsUI();
    EXPECT_FALSE(stats.activeSelf());
    ui->EnableInputUI();
    EXPECT_TRUE(input.activeSelf());
    EXPECT_FALSE(stats.activeSelf());
    ui->EnablePlayerStatsUI();
    EXPECT_TRUE(stats.activeSelf());

    // A canvas that is not wired makes the call throw instead of passing quietly.
    setField(*ui, "_playerStatsCanvas", nullptr);
    EXPECT_THROW(ui->DisablePlayerStatsUI(), eng::NullReferenceError);
}

TEST_F(HudPieces, AClickZoneReportsClicksOnItsAreaOnly) {
    eng::Object& canvas = game_testing::makeScreenCanvas(*scene, "Canvas");
    eng::RectSetup r;
    // With both anchors and the pivot at the parent's bottom-left corner, anchoredPosition is the
    // zone's own bottom-left corner and sizeDelta its plain size.
    r.anchorMin = r.anchorMax = {0.f, 0.f};
    r.pivot = {0.f, 0.f};
    r.sizeDelta = {200.f, 100.f};
    r.anchoredPosition = {100.f, 100.f};  // x 100..300, y 100..200 from the bottom
    auto* zone = eng::createUiObject(*scene, "Zone", &canvas, r).addComponent<bw::ClickZone>();
    int clicks = 0;
    zone->Clicked.add([&clicks] { ++clicks; });
    playFrames();

    // Pointer positions count y from the top while the zone's rectangle counts from the bottom,
    // hence 720 - y: 570 from the top is 150 from the bottom, inside 100..200.
    tap({150.f, 720.f - 150.f});
    EXPECT_EQ(clicks, 1);
    tap({400.f, 720.f - 150.f});
    EXPECT_EQ(clicks, 1) << "outside";
    // Press and release both land inside the zone, so only the movement between them keeps this
    // from counting as a click.
    input.press({150.f, 720.f - 150.f});
    playFrames();
    input.moveTo({290.f, 720.f - 190.f});
    playFrames();
    input.release({290.f, 720.f - 190.f});
    playFrames();
    EXPECT_EQ(clicks, 1) << "a drag is no click";
}

TEST(StringExtensions, AddColorWrapsTheTextInTheColoursTag) {
    struct Case {
        glm::vec4 colour;
        const char* expected;
    };
    // Channels scale by 255 to two hex digits: 127.5 becomes 128, written 80, and 63.75 becomes
    // 64, written 40. A channel of 2 ends as FF, -1 as 00, and 0.2 gives 51, written 33.
    const Case cases[] = {
        {{0.f, 1.f, 0.f, 1.f}, "<color=#00FF00FF>+20 Health</color>"},
        {{1.f, 0.5f, 0.f, 0.25f}, "<color=#FF800040>+20 Health</color>"},  // 127.5 and 63.75 round up
        {{2.f, -1.f, 0.2f, 1.f}, "<color=#FF0033FF>+20 Health</color>"},   // each channel kept in 0..1
    };
    for (const Case& c : cases) EXPECT_EQ(bw::StringExtensions::AddColor("+20 Health", c.colour), c.expected);
    EXPECT_EQ(bw::StringExtensions::AddColor("", {0.f, 0.f, 0.f, 0.f}), "<color=#00000000></color>");
}

TEST_F(HudPieces, TheLevelLabelShowsTheLevelNumberThePlayerSees) {
    eng::Object* level = scene->createObject("Level");
    auto* data = level->addComponent<bw::Data>();
    data->AddDisplayedLevelNumber();
    data->AddDisplayedLevelNumber();
    eng::Object& stats = game_testing::makeScreenCanvas(*scene, "Stats");
    // This object shares the name "Level" with the data holder, but sits under the canvas, so
    // "Stats/Level" means the text and plain "Level" the data.
    auto* text = scene->createObject("Level", &stats)->addComponent<eng::Text>();
    auto* label = stats.addComponent<bw::LevelLabel>();
    setField(*label, "_label", "Stats/Level");
    setField(*label, "_data", "Level");
    // The label's fields were set after it was added, so a frame runs before its text is read. Two
    // additions to a starting number of 1 make 3.
    frames(1);
    EXPECT_EQ(text->text, "Level 3");
}

}  // namespace

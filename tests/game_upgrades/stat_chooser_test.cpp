// The stat-upgrade screen: S opens one card per stat over a game standing still, a card raises its
// stat by its step and lets the game run again, and the cards always show the stats as they are.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/abilities/stat_card.h"
#include "game/abilities/stat_chooser.h"
#include "game/player/expirience_holder.h"
#include "game/player/player.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/hero_builder.h"
#include "tests/game_support/screen_canvas.h"
#include "tests/game_support/wiring.h"

namespace upgrades_test {
namespace {

using bw::Stats;
using game_testing::setField;

// SetUp writes both files into the test's content under these paths and then wires the same
// strings into the hero and the chooser, so the two uses must stay equal.
constexpr const char* kBundle = "data/stats/upgrades.json";
constexpr const char* kCardTemplate = "templates/stat_card.json";

// Builds the smallest game the stat screen needs: a hero with four stats, a canvas standing in for
// the movement controls, and a chooser on its own canvas. The tests drive it with key presses and
// clicks and read the result back from the card texts, the hero's stats and the time scale.
class StatChooserTest : public game_testing::GameTest {
protected:
    void SetUp() override {
        // The card's texts name fonts/Play-Bold.ttf, so the fonts folder has to be in the content
        // as well.
        content.copy("fonts");
        // The starts and steps differ so that a mix-up between stats shows in the numbers: one
        // upgrade takes Health from 100 to 110 and Damage from 10 to 12.5. Resist covers a stat
        // that starts at zero.
        content.write(kBundle, R"({"type": "StatsBundleData", "_statsData": [
            {"Label": "Health", "Value": 100, "ValuePerLevel": 10},
            {"Label": "Damage", "Value": 10, "ValuePerLevel": 2.5},
            {"Label": "Speed", "Value": 5, "ValuePerLevel": 0.5},
            {"Label": "Resist", "Value": 0, "ValuePerLevel": 5}]})");
        // Makes one text child. The name matters, because the StatCard fields below refer to their
        // children by it.
        auto text = [](const char* name) {
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "RectTransform", "sizeDelta": [200, 30]}, {"type": "Text", "font": "fonts/Play-Bold.ttf"}]})";
        };
        // The values of _icon, _labelText and the rest are names of the card's children, so
        // renaming a child means changing its field too. The icon is no raycast target, which
        // leaves taps on it to the card's button.
        content.write(kCardTemplate, std::string(R"({"root": {"name": "Card", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [220, 280]},
            {"type": "Image"}, {"type": "Button"},
            {"type": "StatCard", "_icon": "Icon", "_labelText": "Title", "_parameterText": "Parameter",
             "_pointsText": "Points", "_levelText": "Level"}],
            "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}, )") +
                                          text("Title") + ", " + text("Parameter") + ", " + text("Points") + ", " +
                                          text("Level") + "]}}");
        startWorld();
        // The hero comes back inactive, which lets the experience component join it before it is
        // switched on.
        game_testing::HeroBody built = game_testing::buildHero(*scene, {.bundle = kBundle, .solid = false});
        built.object->addComponent<bw::ExpirienceHolder>();
        built.object->setActive(true);
        hero = built.player;

        movement = &game_testing::makeScreenCanvas(*scene, "HUD");
        eng::Object& screen = game_testing::makeScreenCanvas(*scene, "Stats");
        // The screen stays inactive while its fields are set, because the chooser checks them on
        // activation: the last test gets its error from exactly that step.
        screen.setActive(false);
        chooser = screen.addComponent<bw::StatChooser>();
        setField(*chooser, "_movementUI", "HUD");
        setField(*chooser, "_expirienceHolder", "Hero");
        setField(*chooser, "_player", "Hero");
        setField(*chooser, "_statCardTemplate", kCardTemplate);
        setField(*chooser, "_cardSpacing", 240);
        screen.setActive(true);
        // One frame lets the chooser start, so tests find the cards made before the first key
        // press.
        frames(1);
    }

    // Gives the key down and the key up a frame each, so that a second call counts as a new press
    // and not as a key still held.
    void pressS() {
        eng::InputEvent down;
        down.type = eng::InputEvent::Type::KeyDown;
        down.key = eng::Key::S;
        input.add(down);
        playFrames(1);
        eng::InputEvent up = down;
        up.type = eng::InputEvent::Type::KeyUp;
        input.add(up);
        playFrames(1);
    }
    // Finds a card by its stat, so tests that pick one don't depend on the order on screen. A
    // missing card throws, which ends the test with a message instead of a null access.
    bw::StatCard& card(Stats label) const {
        for (const auto& ref : chooser->Cards())
            if (ref->Label() == label) return *ref.get();
        throw std::runtime_error("no card for " + bw::StatName(label));
    }
    static std::string text(const bw::StatCard& c, const char* child) {
        return c.object().find(child)->getComponent<eng::Text>()->text;
    }
    float timeScale() const { return (*tw)->time().timeScale(); }
    // Asks for the state in the hierarchy, so a card also counts as hidden when only its parent is
    // off. An empty list gives true, which is why the first test checks the count of cards
    // beforehand.
    bool cardsShown() const {
        for (const auto& ref : chooser->Cards())
            if (!ref->object().activeInHierarchy()) return false;
        return true;
    }

    // Pointers into the scene, filled by SetUp and not owned here.
    bw::Player* hero = nullptr;
    eng::Object* movement = nullptr;
    bw::StatChooser* chooser = nullptr;
};

TEST_F(StatChooserTest, CardsShowEachStatsLevelValueAndUpgradeInStatsOrder) {
    ASSERT_EQ(chooser->Cards().size(), 4u);
    EXPECT_FALSE(cardsShown()) << "made hidden";
    pressS();
    ASSERT_TRUE(cardsShown());
    const struct {
        Stats label;
        const char* name;
        const char* points;
    } rows[] = {
        {Stats::Health, "Health", "100-><color=#00FF00FF>110</color>"},
        {Stats::Damage, "Damage", "10-><color=#00FF00FF>12.5</color>"},
        {Stats::Speed, "Speed", "5-><color=#00FF00FF>5.5</color>"},
        {Stats::Resist, "Resist", "0-><color=#00FF00FF>5</color>"},
    };
    // Row i is compared with card i, so the order of the table is itself part of the check.
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const bw::StatCard& c = *chooser->Cards()[i].get();
        EXPECT_EQ(c.Label(), rows[i].label) << "cards in the stats' order";
        EXPECT_EQ(text(c, "Title"), rows[i].name);
        EXPECT_EQ(text(c, "Parameter"), "points");
        EXPECT_EQ(text(c, "Points"), rows[i].points);
        EXPECT_EQ(text(c, "Level"), "Lvl 0");
    }
    // Four cards 240 apart, centred on zero, stand at -360, -120, 120 and 360: the first is (0 -
    // 1.5) * 240 and the last (3 - 1.5) * 240.
    const float left = chooser->Cards()[0]->object().getComponent<eng::RectTransform>()->anchoredPosition().x;
    const float right = chooser->Cards()[3]->object().getComponent<eng::RectTransform>()->anchoredPosition().x;
    EXPECT_FLOAT_EQ(left, -360.f) << "side by side round the middle";
    EXPECT_FLOAT_EQ(right, 360.f);

    // Clicks the button directly, without the pointer input. The pick closes the screen, so the
    // next press opens it afresh.
    card(Stats::Health).Button()->click();
    EXPECT_FLOAT_EQ(hero->GetStatByLabel(Stats::Health)->Value(), 110.f);
    pressS();
    EXPECT_EQ(text(card(Stats::Health), "Level"), "Lvl 1");
    EXPECT_EQ(text(card(Stats::Health), "Points"), "110-><color=#00FF00FF>120</color>");
    EXPECT_EQ(text(card(Stats::Damage), "Level"), "Lvl 0");

    // A stat raised elsewhere in between (an ability's boost) shows as it is now.
    hero->GetStatByLabel(Stats::Speed)->Increase(1.f);
    // The screen is still open from the press before, so this one refills the cards in place: 5 +
    // 1 gives 6, and the next step of 0.5 gives 6.5.
    pressS();
    EXPECT_EQ(text(card(Stats::Speed), "Points"), "6-><color=#00FF00FF>6.5</color>");
    // A raise counts as a level whatever its size: 1 was added here, not the stat's step of 0.5.
    EXPECT_EQ(text(card(Stats::Speed), "Level"), "Lvl 1");
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(StatChooserTest, GameStandsStillWhileOpenTheCardsStillAnswerAndAPickResumesAtNormalSpeed) {
    (*tw)->time().setTimeScale(0.2f);  // a hit's slow motion under way
    pressS();
    ASSERT_TRUE(chooser->IsOpen());
    EXPECT_EQ(timeScale(), 0.f);
    EXPECT_FALSE(movement->activeSelf()) << "the movement controls are hidden";
    const double before = now();
    // Frames go on running while the game is paused, which is what lets the cards answer. Half a
    // second of them must leave the game clock exactly where it was.
    frames(30);
    EXPECT_EQ(now(), before) << "no game time passes";

    pressS();  // again while open: refilled, still paused
    EXPECT_TRUE(cardsShown());
    EXPECT_EQ(timeScale(), 0.f);

    // A real tap on the damage card, through the UI, at time scale 0.
    tap(game_testing::screenPointOf(**tw, card(Stats::Damage).object()));
    EXPECT_FALSE(chooser->IsOpen());
    EXPECT_FALSE(cardsShown());
    EXPECT_TRUE(movement->activeSelf());
    EXPECT_FLOAT_EQ(hero->GetStatByLabel(Stats::Damage)->Value(), 12.5f);
    EXPECT_EQ(timeScale(), 1.f) << "normal speed, not the slow motion it opened on";
    frames(6);
    EXPECT_GT(now(), before) << "time runs again";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(StatChooserTest, ControlsTheFlowHadHiddenStayHiddenAfterAPick) {
    movement->setActive(false);  // an end panel is up
    pressS();
    pressS();  // twice: the second opening finds them hidden by the screen itself
    card(Stats::Resist).Button()->click();
    EXPECT_FALSE(movement->activeSelf());
    EXPECT_FLOAT_EQ(hero->GetStatByLabel(Stats::Resist)->Value(), 5.f);

    // The same two presses, now from visible controls. The screen must keep what it saw at the
    // first opening: if the second overwrote it with the hidden state the screen itself had
    // caused, the controls would not come back.
    movement->setActive(true);
    pressS();
    pressS();
    card(Stats::Resist).Button()->click();
    EXPECT_TRUE(movement->activeSelf()) << "shown when it opened: shown again";
    EXPECT_EQ(errors(), 0) << logText();
}

// The wiring leaves out the card template on purpose. Activation alone has to report it, once,
// before a key is pressed.
TEST_F(StatChooserTest, WithoutACardTemplateItIsAReportedErrorAndNeverStopsTheGame) {
    eng::Object& screen = game_testing::makeScreenCanvas(*scene, "Broken");
    screen.setActive(false);
    auto* broken = screen.addComponent<bw::StatChooser>();
    setField(*broken, "_expirienceHolder", "Hero");
    setField(*broken, "_player", "Hero");
    screen.setActive(true);
    EXPECT_EQ(errors(), 1);
    EXPECT_NE(logText().find("_statCardTemplate is not set"), std::string::npos) << logText();
    chooser->object().setActive(false);  // only the broken one listens
    pressS();
    EXPECT_FALSE(broken->IsOpen());
    // A pause without cards would leave nothing to click that could end it, so the time scale must
    // stay at 1. The chooser from SetUp is off by now, since it would have paused the game on the
    // same key.
    EXPECT_EQ(timeScale(), 1.f);
}

}  // namespace
}  // namespace upgrades_test

/*
 * Checks how the chooser starts and how it answers a throw: with auto throw on it picks a kind and
 * stays hidden, with it off it opens a row of cards. The tests fill the holder, call TryThrow, let
 * real time pass, and then read the journal, the cards, the backdrop's alpha and the time scale.
 * Timing checks sit on both sides of the slow motion's delay, so changing that delay means
 * changing the waits here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/content.h"
#include "engine/core/world.h"
#include "engine/reflect/template_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/spells/spell_thrower.h"
#include "game/ui/speel_chooser_display.h"
#include "game/ui/spell_view.h"
#include "tests/game_spell_chooser/chooser_fixture.h"

namespace chooser_test {
namespace {

using Kinds = std::vector<const bw::SpellData*>;
TEST_F(ChooserTest, StartsClosedWithATransparentBackdropOfTheTemplatesColour) {
    // This copy is loaded apart from the scene, so it still has the designed colour, while the
    // chooser in the scene has already made its own backdrop transparent.
    const auto panel = tw->world->content().loadTemplate("templates/ui/spell_chooser.json");
    const glm::vec4 designed = panel->root->find("Display/BackGround")->getComponent<eng::UiImage>()->colour;
    // If the design itself had alpha 0, the comparison below would pass even with a chooser that
    // never touched the backdrop.
    ASSERT_GT(designed.a, 0.f) << "the backdrop is designed visible";

    EXPECT_FALSE(display().activeSelf());
    EXPECT_EQ(backGround().colour, glm::vec4(glm::vec3(designed), 0.f));
    EXPECT_TRUE(chooser->IsAutoThrow());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(errors(), 0);
}

TEST_F(ChooserTest, AutoThrowThrowsTheFirstOfferedKindWithoutThePanel) {
    // The kind held first is also held last, which shows that one orb leaves and not the whole
    // kind: ice, black, ice becomes black, ice.
    hold({"ice_blast", "black_hole", "ice_blast"});
    thrower->TryThrow(enemy);
    EXPECT_EQ(kindInHand(), kind("ice_blast"));
    EXPECT_EQ(heldKinds(), (Kinds{kind("black_hole"), kind("ice_blast")}));

    // Half a second outlasts both the 0.15 s slow motion delay and a 0.2 s close, so a late effect
    // of either would be seen.
    runReal(0.5);
    EXPECT_TRUE(journal.empty()) << "no Opened, no Closed";
    EXPECT_FALSE(display().activeSelf());
    EXPECT_EQ(backGround().colour.a, 0.f);
    EXPECT_EQ(timeScale(), 1.f) << "no slow motion";
    EXPECT_EQ(cards().panelCount(), 0);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ChooserTest, ASingleKindOpensThePanelWithOneCardAndSlowsTheGame) {
    openWith({"tornado"});
    EXPECT_EQ(journal, Journal{"Opened"});
    EXPECT_TRUE(display().activeSelf());
    playFrames();

    // The view is made under the hidden panel: its first cards must not be counted twice.
    ASSERT_EQ(cards().panelCount(), 1);
    bw::SpellView* card = shownCards().front();
    EXPECT_EQ(card->SpellData(), kind("tornado"));
    EXPECT_EQ(card->object().find("Label")->getComponent<eng::Text>()->text, "Tornado");

    // At about 0.1 s the backdrop is partly faded in, hence an alpha strictly between 0 and 1; the
    // next wait brings the total to at least 0.22 s, past both the fade and the delay.
    runReal(0.1);
    EXPECT_EQ(timeScale(), 1.f) << "slow motion waits 0.15 s";
    EXPECT_GT(backGround().colour.a, 0.f);
    EXPECT_LT(backGround().colour.a, 1.f);
    runReal(0.12);
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    EXPECT_EQ(backGround().colour.a, 1.f);

    runReal(1.0);
    EXPECT_EQ(kindInHand(), nullptr) << "nothing is chosen while the panel waits";
    EXPECT_EQ(heldKinds(), Kinds{kind("tornado")});
    EXPECT_EQ(cards().panelCount(), 1);
    EXPECT_EQ(journal, Journal{"Opened"});
    EXPECT_EQ(errors(), 0);
}

// The cards open as one row centred on the screen, landscape or portrait, however many there are.
TEST_F(ChooserTest, TheCardsOpenAsARowCentredOnTheScreen) {
    const struct {
        glm::vec2 screen;
        std::vector<const char*> kinds;
    } cases[] = {
        {{1280, 720}, {"tornado"}},
        {{1280, 720}, {"black_hole", "ice_blast"}},
        {{1280, 720}, {"black_hole", "ice_blast", "tornado"}},
        {{720, 1280}, {"black_hole", "ice_blast"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kinds.size()) + " cards at " + std::to_string(int(c.screen.x)));
        // A fresh scene for each case keeps the held orbs and cards of the one before out of the
        // count. The screen size is set before the throw, so the row is laid out for it from the
        // start.
        load();
        tw->world->module<eng::UiModule>()->setScreenSize(c.screen);
        ASSERT_TRUE(chooser->invokeOperation("SetAutoThrow", "false"));
        std::vector<const char*> held = c.kinds;
        // hold takes an initializer list, which cannot be made from a vector, so the kinds go in
        // one at a time and keep their order.
        for (const char* k : held) hold({k});
        thrower->TryThrow(enemy);
        playFrames(3);
        ASSERT_EQ(cards().panelCount(), static_cast<int>(c.kinds.size()));
        // The start values lie far outside any screen used here, so the first card replaces both.
        // A row from 400 to 880, for example, has its middle at 640, half of 1280.
        float left = 1e9f, right = -1e9f;
        for (bw::SpellView* card : shownCards()) {
            const auto corners = card->object().getComponent<eng::RectTransform>()->worldCorners();
            left = std::min(left, corners[0].x);
            right = std::max(right, corners[2].x);
        }
        EXPECT_NEAR((left + right) * 0.5f, c.screen.x * 0.5f, 1.f) << "row from " << left << " to " << right;
        EXPECT_GT(left, 0.f);
        EXPECT_LT(right, c.screen.x);
        EXPECT_EQ(errors(), 0);
    }
}

TEST_F(ChooserTest, ListensOnlyWhileEnabledAndOnceAfterReenabling) {
    ASSERT_TRUE(chooser->invokeOperation("SetAutoThrow", "false"));
    hold({"black_hole", "ice_blast"});

    // The throw asked for while the chooser is disabled must leave nothing behind: after the
    // second one the journal holds a single Opened.
    chooser->setEnabled(false);
    thrower->TryThrow(enemy);
    playFrames();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(display().activeSelf());

    chooser->setEnabled(true);
    thrower->TryThrow(enemy);
    playFrames();
    EXPECT_EQ(journal, Journal{"Opened"});
    ASSERT_EQ(cards().panelCount(), 2) << "one card per kind, not one per subscription";

    closeButton().click();
    EXPECT_EQ(journal, (Journal{"Opened", "ThrowCanceled"}));
    // The cancel is journalled at once but Closed only when the fade ends, so the wait has to
    // exceed 0.2 s.
    runReal(0.3);
    EXPECT_EQ(journal, (Journal{"Opened", "ThrowCanceled", "Closed"}));
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace chooser_test

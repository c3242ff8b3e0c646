/*
 * Exercises the spell chooser when something it works with is absent or goes away: no thrower from
 * the start, a thrower destroyed under an open panel, and the chooser itself destroyed while the
 * game is slowed. The tests move the scene on with runReal or playFrames, then look at the journal
 * of events, the panel, the time scale and the error count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/ui_image.h"
#include "game/ui/speel_chooser_display.h"
#include "game/ui/spell_view.h"
#include "tests/game_spell_chooser/chooser_fixture.h"

namespace chooser_test {
namespace {

TEST_F(ChooserTest, WithoutAThrowerTheChooserStaysClosedAndQuiet) {
    load({false, 0.2f});
    chooser->setEnabled(false);
    chooser->setEnabled(true);
    runReal(0.5);
    EXPECT_FALSE(display().activeSelf());
    EXPECT_EQ(backGround().colour.a, 0.f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(errors(), 0);
}

TEST_F(ChooserTest, AThrowerDestroyedWhileThePanelIsOpenStillLetsItClose) {
    const struct {
        const char* how;
        bool byCard;
    } cases[] = {{"a card is tapped", true}, {"the close button is tapped", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        load();
        openWith({"black_hole", "ice_blast"});
        runReal(0.3);
        scene->find("Hero")->destroy();
        // Cleared by hand, because the fixture's raw pointers would otherwise outlast the Hero.
        thrower = nullptr;
        holder = nullptr;
        playFrames();

        eng::Object& target = c.byCard ? shownCards().front()->object() : closeButton().object();
        tap(screenPointOf(target));
        EXPECT_EQ(cards().panelCount(), 0);
        runReal(0.25);
        // Closing by the button normally journals ThrowCanceled as well; with the thrower gone,
        // both ways of closing leave just these two entries.
        EXPECT_EQ(journal, (Journal{"Opened", "Closed"}));
        EXPECT_FALSE(display().activeSelf());
        EXPECT_EQ(timeScale(), 1.f);
        EXPECT_EQ(errors(), 0);
    }
}

TEST_F(ChooserTest, AChooserDestroyedWhileTheGameIsSlowedGivesTheSpeedBack) {
    openWith({"black_hole", "ice_blast"});
    runReal(0.3);
    // Without this check the later comparison with 1 would also pass if slow motion had never
    // begun.
    ASSERT_LT(timeScale(), 1.f);
    closeButton().click();
    chooser->destroy();
    playFrames();
    EXPECT_EQ(timeScale(), 1.f) << "its closing never ends";
    runReal(0.3);
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace chooser_test

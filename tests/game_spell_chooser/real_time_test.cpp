#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/ui/speel_chooser_display.h"
#include "tests/game_spell_chooser/chooser_fixture.h"

namespace chooser_test {
namespace {

// On scaled time the chooser's waits would take five times as long under its own slow motion,
// and forever with the game paused.
TEST_F(ChooserTest, FadesAndWaitsRunOnRealTimeWhileTheGameIsSlowedOrPaused) {
    const struct {
        const char* name;
        float slowMoTimeScale;
        float gameTimeScale;  // set before the panel opens
    } cases[] = {
        {"the chooser's own slow motion", 0.2f, 1.f},
        {"game paused, slow motion to a stop", 0.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load({true, c.slowMoTimeScale});
        tw->world->time().setTimeScale(c.gameTimeScale);

        openWith({"black_hole", "ice_blast"});
        runReal(0.22);
        EXPECT_EQ(backGround().colour.a, 1.f);
        EXPECT_EQ(timeScale(), c.slowMoTimeScale);

        closeButton().click();
        runReal(0.18);
        EXPECT_EQ(journal, (Journal{"Opened", "ThrowCanceled"}));
        EXPECT_TRUE(display().activeSelf());
        runReal(0.04);
        EXPECT_EQ(journal, (Journal{"Opened", "ThrowCanceled", "Closed"}));
        EXPECT_FALSE(display().activeSelf());
        EXPECT_EQ(backGround().colour.a, 0.f);
        EXPECT_EQ(timeScale(), 1.f) << "the scale the slow motion found at its creation";
        EXPECT_EQ(errors(), 0);
    }
}

}  // namespace
}  // namespace chooser_test

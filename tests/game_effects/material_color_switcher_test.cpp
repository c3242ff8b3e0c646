// The hit blink: the renderer's own colour goes to the target colour and back, and always comes
// to rest where the count says.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/material_color_switcher.h"
#include "tests/game_effects/effects_fixture.h"

namespace {

using effects_test::EffectsTest;

constexpr glm::vec4 kRed{0.8f, 0.1f, 0.1f, 1.f};
constexpr glm::vec4 kWhite{1.f};

class Blink : public EffectsTest {
protected:
    // A red body with a blinker of `count` blinks of 0.1 s each way, its Init already called.
    bw::MaterialColorSwitcher& blinker(int count = 4) {
        // The template is rewritten on each call because the count is part of its text. The caches
        // are cleared afterwards so that the spawn reads this text and not one loaded earlier
        // under the same path.
        content.write("templates/blinker.json", R"({"root": {"name": "Body", "components": [
            {"type": "MeshRenderer", "colour": [0.8, 0.1, 0.1, 1]},
            {"type": "MaterialColorSwitcher", "_meshRenderer": ".", "_blinkCount": )" +
                                            std::to_string(count) + "}]}}");
        (*tw)->content().clearCaches();
        eng::Object& o = spawn("templates/blinker.json");
        // Points at the latest blinker only; a test with two must save the first pointer before
        // the second call.
        renderer = o.getComponent<eng::MeshRenderer>();
        auto& s = *o.getComponent<bw::MaterialColorSwitcher>();
        s.Init();
        return s;
    }
    static float distance(glm::vec4 a, glm::vec4 b) { return glm::length(a - b); }

    eng::MeshRenderer* renderer = nullptr;
};

TEST_F(Blink, FlashesToTheTargetAndEndsAtTheStartColourAfterItsCount) {
    bw::MaterialColorSwitcher& s = blinker();
    s.Blink();
    run(0.1f);
    EXPECT_LT(distance(renderer->colour(), kWhite), 1e-3f) << "white at the end of the first half-cycle";
    run(0.1f);
    EXPECT_LT(distance(renderer->colour(), kRed), 1e-3f) << "back to red";
    run(0.1f);
    EXPECT_LT(distance(renderer->colour(), kWhite), 1e-3f) << "the second flash";
    run(0.1f);
    EXPECT_LT(distance(renderer->colour(), kRed), 1e-4f);
    run(0.5f);
    EXPECT_LT(distance(renderer->colour(), kRed), 1e-4f) << "and stays there";
}

// Three fades run white, red, white, so the last one leaves the target colour.
TEST_F(Blink, AnOddCountEndsAtTheTarget) {
    bw::MaterialColorSwitcher& s = blinker(3);
    s.Blink();
    run(1.f);
    EXPECT_LT(distance(renderer->colour(), kWhite), 1e-4f);
}

TEST_F(Blink, AHitDuringABlinkStillEndsAtTheStartColour) {
    bw::MaterialColorSwitcher& s = blinker();
    s.Blink();
    // This falls in the second fade, so the next Blink starts from a mixed colour. The end colour
    // must still be the original red, not whatever was showing at the restart.
    run(0.16f);  // half white
    s.Blink();
    run(0.06f);
    s.Blink();
    s.Blink();  // twice in one frame as well
    run(1.f);
    EXPECT_LT(distance(renderer->colour(), kRed), 1e-4f);
}

TEST_F(Blink, OnlyThisObjectsColourChanges) {
    bw::MaterialColorSwitcher& s = blinker();
    eng::MeshRenderer* mine = renderer;
    blinker();
    eng::MeshRenderer* other = renderer;
    s.Blink();
    run(0.1f);
    EXPECT_LT(distance(mine->colour(), kWhite), 1e-3f);
    // Compared exactly: the other renderer must not have been touched at all.
    EXPECT_EQ(other->colour(), kRed);
}

TEST_F(Blink, TheDieColourFadesOnceAndStays) {
    bw::MaterialColorSwitcher& s = blinker();
    s.Blink();
    run(0.06f);
    // Called during a blink that would have ended at red; the die colour has to replace it, or the
    // two would compete and red could win.
    s.SetDieColor();
    run(1.f);
    EXPECT_LT(distance(renderer->colour(), kWhite), 1e-4f);
    EXPECT_EQ((*tw)->errorCount(), 0);
}

TEST_F(Blink, TheDieColourCanBeCalledByName) {
    bw::MaterialColorSwitcher& s = blinker();
    // The operation is looked up by its string name, and true means that it was found.
    EXPECT_TRUE(s.invokeOperation("SetDieColor"));
    run(0.2f);
    EXPECT_LT(distance(renderer->colour(), kWhite), 1e-4f);
}

}  // namespace

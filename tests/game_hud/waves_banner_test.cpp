// The wave banner reads "Enemies Waves " and the number of the wave that starts, fades in over
// 0.5 s and, 2 s of game time after it showed, fades out over 0.5 s.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ui/waves_label_activator.h"
#include "game/waves/waves_generator.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/screen_canvas.h"
#include "tests/game_support/wiring.h"

namespace {

using game_testing::setField;

class WaveBanner : public game_testing::GameTest {
protected:
    WaveBanner() {
        openShippedWorld();
        scene = &(*tw)->createScene("level");
        generator = scene->createObject("Waves")->addComponent<bw::WavesGenerator>();
        eng::Object& canvas = game_testing::makeScreenCanvas(*scene, "Banner");
        label = scene->createObject("Label", &canvas)->addComponent<eng::Text>();
        label->colour = {1.f, 0.9f, 0.4f, 0.f};
        canvas.setActive(false);  // wired before its hooks run, as a scene file does
        activator = canvas.addComponent<bw::WavesLabelActivator>();
        setField(*activator, "_wavesLabel", "Banner/Label");
        setField(*activator, "_wavesGenerator", "Waves");
        canvas.setActive(true);
        frames(1);
    }
    float alpha() const { return label->colour.a; }

    bw::WavesGenerator* generator = nullptr;
    eng::Text* label = nullptr;
    bw::WavesLabelActivator* activator = nullptr;
};

TEST_F(WaveBanner, TheThirdWaveIsAnnouncedForTwoSeconds) {
    generator->NextWaveStarted.raise(2);  // the generator counts from 0
    EXPECT_EQ(label->text, "Enemies Waves 3");
    runFor(0.25f);
    EXPECT_GT(alpha(), 0.1f);
    EXPECT_LT(alpha(), 1.f);
    runFor(0.3f);
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "faded in after 0.5 s";
    runFor(1.4f);
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "still shown at 1.95 s";
    runFor(0.3f);
    EXPECT_GT(alpha(), 0.f);
    EXPECT_LT(alpha(), 1.f) << "fading out at 2.25 s";
    runFor(0.3f);
    EXPECT_FLOAT_EQ(alpha(), 0.f) << "gone at 2.55 s";
    EXPECT_EQ(label->colour.r, 1.f) << "only the alpha fades";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(WaveBanner, SlowMotionStretchesTheBanner) {
    (*tw)->time().setTimeScale(0.5f);
    generator->NextWaveStarted.raise(0);
    EXPECT_EQ(label->text, "Enemies Waves 1");
    frames(static_cast<int>(3.9f * 60));  // real seconds: 1.95 s of game time
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    frames(static_cast<int>(1.2f * 60));
    EXPECT_FLOAT_EQ(alpha(), 0.f) << "out after 2.5 s of game time, 5 s of real time";
}

TEST_F(WaveBanner, ADisabledBannerIgnoresNewWaves) {
    activator->setEnabled(false);
    generator->NextWaveStarted.raise(4);
    runFor(1.f);
    EXPECT_EQ(label->text, "");
    EXPECT_FLOAT_EQ(alpha(), 0.f);
}

}  // namespace

// The wave-progress strip after a destroyed wave: it shows, its slider moves to the marker of that
// wave, the marker takes the target sprite, and 2 s of real time later the strip is hidden again.
// Its waits are real time, its fades, slider and pulse scaled time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/ui/waves_slider.h"
#include "game/waves/waves_generator.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/screen_canvas.h"
#include "tests/game_support/wiring.h"

namespace {

using game_testing::setField;

constexpr const char* kRing = "showcase/textures/ring.png";
constexpr const char* kReached = "showcase/textures/circle.png";

class WaveProgress : public game_testing::GameTest {
protected:
    // A strip "Strip" (canvas group, slider, `markerCount` markers showing a ring) and its
    // driver on an object of its own.
    void build(int markerCount) {
        openShippedWorld();
        scene = &(*tw)->createScene("level");
        generator = scene->createObject("Waves")->addComponent<bw::WavesGenerator>();
        eng::Object& strip = game_testing::makeScreenCanvas(*scene, "Strip");
        group = strip.addComponent<eng::CanvasGroup>();
        group->alpha = 0.f;
        slider = scene->createObject("Track", &strip)->addComponent<eng::Slider>();
        markers.clear();
        std::vector<std::string> paths;
        for (int i = 0; i < markerCount; ++i) {
            const std::string name = "Marker" + std::to_string(i + 1);
            auto* marker = scene->createObject(name, &strip)->addComponent<eng::UiImage>();
            marker->setSprite({kRing});
            markers.push_back(marker);
            paths.push_back("Strip/" + name);
        }
        eng::Object* driver = scene->createObject("Progress");
        driver->setActive(false);
        auto* progress = driver->addComponent<bw::WavesSlider>();
        setField(*progress, "_slider", "Strip/Track");
        setField(*progress, "_numbersImages", paths);
        setField(*progress, "_targetSprite", {{"texture", kReached}});
        setField(*progress, "_wavesGenerator", "Waves");
        setField(*progress, "_canvasGroup", "Strip");
        slider->setValue(0.6f);  // left over: the strip starts from the beginning
        driver->setActive(true);
        frames(1);
    }
    // Frames of real time (the game may be slowed).
    void realFor(float seconds) { frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    bool shown() const { return group->object().activeSelf(); }
    int reachedMarker() const {
        int found = -1;
        for (size_t i = 0; i < markers.size(); ++i)
            if (markers[i]->sprite().texture == kReached) found = found < 0 ? static_cast<int>(i) : -2;
        return found;  // -1 none, -2 more than one
    }

    bw::WavesGenerator* generator = nullptr;
    eng::CanvasGroup* group = nullptr;
    eng::Slider* slider = nullptr;
    std::vector<eng::UiImage*> markers;
};

TEST_F(WaveProgress, FiveMarkersAndTheSecondWaveDestroyed) {
    build(5);
    EXPECT_FALSE(shown()) << "hidden from the start";
    EXPECT_FLOAT_EQ(slider->value(), 0.f);

    generator->WaveDestroyed.raise(2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(tw->logLines().back(), "2");
    realFor(0.2f);
    EXPECT_NEAR(group->alpha, 1.f, 1e-4f);
    realFor(0.6f);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EXPECT_EQ(reachedMarker(), 1);
    realFor(0.2f);
    EXPECT_GT(markers[1]->transform().localScale().x, 1.3f) << "the reached marker pulses";
    realFor(0.95f);
    EXPECT_TRUE(shown()) << "1.95 s";
    EXPECT_NEAR(markers[1]->transform().localScale().x, 1.f, 1e-4f);
    realFor(0.1f);
    EXPECT_FALSE(shown()) << "2.05 s";
    EXPECT_NEAR(group->alpha, 0.f, 1e-4f);
    EXPECT_EQ(reachedMarker(), 1) << "a reached marker keeps its sprite";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(WaveProgress, UnderSlowMotionTheWaitsKeepTheirLengthAndTheMotionFallsShort) {
    build(5);
    (*tw)->time().setTimeScale(0.25f);
    generator->WaveDestroyed.raise(2);
    realFor(0.2f);
    EXPECT_LT(group->alpha, 0.9f) << "the fade runs on game time";
    realFor(0.6f);
    EXPECT_EQ(reachedMarker(), 1) << "the marker comes after 0.8 s of real time";
    EXPECT_LT(slider->value(), 0.2f) << "the slider is still on its way";
    realFor(1.25f);
    EXPECT_FALSE(shown()) << "hidden after 2 s of real time";
}

TEST_F(WaveProgress, TheSliderPointsAtTheMarkerOfTheWaveJustDestroyed) {
    struct Case {
        int markers, wave;
        float value;
        int lit;  // -1: none
    };
    const Case cases[] = {
        {5, 1, 0.f, 0}, {5, 5, 1.f, 4}, {2, 2, 1.f, 1}, {3, 2, 0.5f, 1},
        {3, 4, 1.f, -1},  // more waves than markers: the strip still shows, at its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.markers) + " markers, wave " + std::to_string(c.wave));
        build(c.markers);
        generator->WaveDestroyed.raise(c.wave);
        realFor(1.f);
        EXPECT_NEAR(slider->value(), c.value, 1e-4f);
        EXPECT_EQ(reachedMarker(), c.lit);
        realFor(1.1f);
        EXPECT_FALSE(shown());
        EXPECT_EQ(errors(), 0) << logText();
    }
}

}  // namespace

// The frame-time counter: the mean of the last half second's frames, hidden until --frame-time or
// F3 shows it, switched off again by F3, and back by itself in a newly loaded scene.
#include <gtest/gtest.h>

#include "app/frame_time_counter.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

void pressF3(eng::World& world) {
    world.input().beginFrame();
    eng::InputEvent e;
    e.key = eng::Key::F3;
    for (auto type : {eng::InputEvent::Type::KeyUp, eng::InputEvent::Type::KeyDown}) {  // a fresh press
        e.type = type;
        world.input().handle(e);
    }
}

const eng::Text* shownLabel(eng::Scene& scene) {
    const eng::Object* root = scene.find("FrameTimeCounter");
    if (!root || !root->activeInHierarchy()) return nullptr;
    return root->find("Label")->getComponent<eng::Text>();
}

TEST(FrameTimeCounter, ReadsTheMeanFrameOfTheLastHalfSecondWhileShown) {
    TestWorld tw;
    eng::Scene& scene = tw.scene();
    app::FrameTimeCounter counter(false);
    for (int i = 0; i < 30; ++i) {
        tw->input().beginFrame();
        counter.frame(*tw, i % 2 ? 0.030 : 0.010);  // uneven frames, 20 ms on the mean
    }
    EXPECT_EQ(counter.text(), "20.0 ms  50 fps");
    EXPECT_EQ(shownLabel(scene), nullptr) << "hidden without the flag";

    pressF3(*tw);
    counter.frame(*tw, 0.02);
    ASSERT_NE(shownLabel(scene), nullptr);
    EXPECT_EQ(shownLabel(scene)->text, "20.0 ms  50 fps");
    pressF3(*tw);
    counter.frame(*tw, 0.02);
    EXPECT_EQ(shownLabel(scene), nullptr) << "F3 again hides it";
}

TEST(FrameTimeCounter, ShownFromTheStartItComesBackInEveryNewScene) {
    TestWorld tw;
    tw.scene("first");
    app::FrameTimeCounter counter(true);
    tw->input().beginFrame();
    counter.frame(*tw, 1.0 / 60.0);
    EXPECT_NE(shownLabel(*tw->activeScene()), nullptr);
    eng::Scene& second = tw.scene("second");
    tw->input().beginFrame();
    counter.frame(*tw, 1.0 / 60.0);
    EXPECT_NE(shownLabel(second), nullptr);
}

}  // namespace

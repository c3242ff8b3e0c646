// The desktop pause as the frame loop runs it: a press that arrives in the same frame as the
// Escape that resumes the game reaches the control beneath the "Paused" banner.
#include <gtest/gtest.h>

#include "app/desktop_controls.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

// Drives the desktop controls and one button through hand-made frames. Each frame starts the input
// frame, feeds in the events, lets the controls act and only then steps the world, so a resume
// takes effect before the world sees the press. The helper here gives every event pointer 0, which
// ties the press and the release together.
eng::InputEvent event(eng::InputEvent::Type type, glm::vec2 at = {}) {
    eng::InputEvent e;
    e.type = type;
    e.pointerId = 0;
    e.position = at;
    e.key = eng::Key::Escape;
    return e;
}

TEST(DesktopControls, APressWithTheEscapeThatResumesReachesTheControlBeneath) {
    TestWorld tw;
    eng::Scene& scene = tw.scene();
    eng::Object* root = scene.createObject("HUD");
    root->addComponent<eng::Canvas>();
    eng::RectSetup whole;
    // Anchors at opposite corners with no extra size make the zone fill its parent, so the press
    // point lies on the button.
    whole.anchorMin = {0.f, 0.f};
    whole.anchorMax = {1.f, 1.f};
    whole.sizeDelta = {0.f, 0.f};
    eng::Object& zone = eng::createUiObject(scene, "Zone", root, whole);
    zone.addComponent<eng::UiImage>();
    auto* button = zone.addComponent<eng::Button>();
    int clicks = 0;
    button->onClick.add([&clicks] { ++clicks; });

    app::DesktopControls controls;
    auto frame = [&](std::initializer_list<eng::InputEvent> events) {
        tw->input().beginFrame();
        for (const eng::InputEvent& e : events) tw->input().handle(e);
        controls.frame(*tw, nullptr);
        tw.frames(1);
    };
    using Type = eng::InputEvent::Type;
    const glm::vec2 at{300.f, 400.f};
    frame({event(Type::KeyDown)});
    // The key is released first, so that the next KeyDown counts as a new press and not as one
    // still held.
    frame({event(Type::KeyUp)});
    ASSERT_TRUE(controls.paused());
    frame({event(Type::KeyDown), event(Type::PointerDown, at)});
    EXPECT_FALSE(controls.paused());
    frame({event(Type::PointerUp, at)});
    EXPECT_EQ(clicks, 1) << "the press went to the banner on its way out";
}

}  // namespace

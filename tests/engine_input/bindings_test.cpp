// The one table of keyboard and gamepad bindings.
#include "engine/input/bindings.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace {

// Checks the table from both sides: no row may use a reserved key or lack a key or button, and
// each action listed below must appear in at least one row.
TEST(Bindings, SpaceAndSBelongToNoBindingAndEveryActionHasAKeyAndAButton) {
    for (const eng::Binding& b : eng::bindings()) {
        EXPECT_NE(b.key, eng::Key::Space) << eng::actionName(b.action);
        EXPECT_NE(b.key, eng::Key::S) << eng::actionName(b.action);
        EXPECT_NE(b.key, eng::Key::Unknown) << eng::actionName(b.action);
        EXPECT_NE(b.button, eng::GamepadButton::Unknown) << eng::actionName(b.action);
    }
    for (eng::Action a : {eng::Action::Attack, eng::Action::Pause, eng::Action::Confirm, eng::Action::Back,
                          eng::Action::NavigateUp, eng::Action::NavigateDown, eng::Action::NavigateLeft,
                          eng::Action::NavigateRight}) {
        int found = 0;
        // The comparison adds 0 or 1, so this counts the action's rows; more than one is allowed.
        for (const eng::Binding& b : eng::bindings()) found += b.action == a;
        EXPECT_GE(found, 1) << eng::actionName(a);
    }
}

// Presses each action once by key and once by button, and follows it into the next frame.
TEST(Bindings, AttackAndPauseAnswerTheirKeyAndButton) {
    // Escape stands here twice: one key may serve both Pause and Back.
    const struct {
        eng::Action action;
        eng::Key key;
        eng::GamepadButton button;
    } cases[] = {
        {eng::Action::Attack, eng::Key::X, eng::GamepadButton::West},
        {eng::Action::Pause, eng::Key::Escape, eng::GamepadButton::Start},
        {eng::Action::Confirm, eng::Key::Enter, eng::GamepadButton::South},
        {eng::Action::Back, eng::Key::Escape, eng::GamepadButton::East},
    };
    for (const auto& c : cases) {
        for (int viaButton = 0; viaButton < 2; ++viaButton) {
            // A fresh input each time, so the key's press can't make the button's pass succeed.
            eng::Input in;
            in.beginFrame();
            eng::InputEvent e;
            // Key and button are both filled in below; the type is all that differs between the
            // two passes.
            e.type = viaButton ? eng::InputEvent::Type::ButtonDown : eng::InputEvent::Type::KeyDown;
            e.key = c.key;
            e.button = c.button;
            in.handle(e);
            EXPECT_TRUE(eng::actionDown(in, c.action)) << eng::actionName(c.action) << (viaButton ? " button" : " key");
            EXPECT_TRUE(eng::actionHeld(in, c.action));
            // No release was sent, so in this new frame the action is still held but no longer
            // newly down.
            in.beginFrame();
            EXPECT_FALSE(eng::actionDown(in, c.action)) << "only in the frame it went down";
            EXPECT_TRUE(eng::actionHeld(in, c.action));
        }
        // With no event at all the action must not read as held.
        eng::Input idle;
        idle.beginFrame();
        EXPECT_FALSE(eng::actionHeld(idle, c.action));
    }
    eng::Input space;
    space.beginFrame();
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::KeyDown;
    e.key = eng::Key::Space;
    space.handle(e);
    // The same event is sent again with S, so both reserved keys are down in one frame and still
    // no action may answer.
    e.key = eng::Key::S;
    space.handle(e);
    for (const eng::Binding& b : eng::bindings()) EXPECT_FALSE(eng::actionDown(space, b.action)) << eng::actionName(b.action);
}

}  // namespace

/*
 * Feeds made-up events to an Input and checks what it reports, frame by frame. Small builders fill
 * in the fields one kind of event needs, and the fixture wraps them for keys and pointers.
 * beginFrame opens a frame: it clears what lasts a single frame, such as presses, releases and
 * ended touches, and keeps what lasts, such as held keys, fingers still down, injected axes and a
 * request to quit. handle then applies events in the order they are sent, and the queries after it
 * see their effect at once, so the place of each beginFrame decides which frame a press belongs
 * to.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace eng {
namespace {

// This builder and the ones like it set just the fields named in their parameters; the others keep
// the defaults of InputEvent.
InputEvent keyEvent(InputEvent::Type type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

InputEvent pointerEvent(InputEvent::Type type, int id, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = position;
    return e;
}

// An injected axis is addressed by name, so it can feed an axis that no key or stick drives, such
// as "Fire" below.
InputEvent axisEvent(const char* name, float value) {
    InputEvent e;
    e.type = InputEvent::Type::Axis;
    e.axis = name;
    e.value = value;
    return e;
}

// GoogleTest builds a new fixture for each test, so each starts with an untouched Input. The
// helpers send events only; opening frames is left to the test.
class InputTest : public ::testing::Test {
protected:
    void down(Key k) { input.handle(keyEvent(InputEvent::Type::KeyDown, k)); }
    void up(Key k) { input.handle(keyEvent(InputEvent::Type::KeyUp, k)); }
    void press(int id, glm::vec2 p) { input.handle(pointerEvent(InputEvent::Type::PointerDown, id, p)); }
    void move(int id, glm::vec2 p) { input.handle(pointerEvent(InputEvent::Type::PointerMove, id, p)); }
    void release(int id, glm::vec2 p) { input.handle(pointerEvent(InputEvent::Type::PointerUp, id, p)); }
    // Returns the first touch with this id, or null if there is none. An id can be listed twice
    // when a finger ends and comes down again in one frame, so the test for that case indexes the
    // list instead.
    const Touch* touch(int id) const {
        for (const Touch& t : input.touches()) {
            if (t.id == id) return &t;
        }
        return nullptr;
    }

    Input input;
};

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    // Runs from 1 to kKeyCount - 1. Two keys with the same name would fail here, since a name can
    // lead back to only one of them.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
}

// Names are read without regard to case, digits go by the digit itself and not "num1", and
// anything else, the empty name included, gives Unknown.
TEST(KeyNames, ReadsNamesAsWritten) {
    const struct {
        const char* name;
        Key key;
    } cases[] = {
        {"space", Key::Space},   {"escape", Key::Escape},         {"s", Key::S},
        {"f11", Key::F11},       {"up", Key::Up},                 {"left_shift", Key::LeftShift},
        {"1", Key::Num1},        {"0", Key::Num0},                {"SPACE", Key::Space},
        {"Left_Ctrl", Key::LeftCtrl}, {"spacebar", Key::Unknown}, {"", Key::Unknown},
        {"unknown", Key::Unknown}, {"f13", Key::Unknown},         {"num1", Key::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << '"' << c.name << '"';
    EXPECT_EQ(keyName(Key::Num7), "7");
    EXPECT_EQ(keyName(Key::LeftShift), "left_shift");
}

// Walks one key through its life: down lasts for the frame of the press, held from press to
// release, and up for the frame of the release.
TEST_F(InputTest, KeyIsDownThenHeldThenUpAcrossFrames) {
    input.beginFrame();
    down(Key::Space);
    EXPECT_TRUE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.keyHeld(Key::Space));
    EXPECT_FALSE(input.keyUp(Key::Space));
    EXPECT_FALSE(input.keyDown(Key::S));

    input.beginFrame();
    // The key was never released, so a second KeyDown is no new press even though it arrives in a
    // new frame.
    down(Key::Space);  // auto-repeat
    EXPECT_FALSE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.keyHeld(Key::Space));

    input.beginFrame();
    up(Key::Space);
    EXPECT_TRUE(input.keyUp(Key::Space));
    EXPECT_FALSE(input.keyHeld(Key::Space));
    EXPECT_FALSE(input.keyDown(Key::Space));

    input.beginFrame();
    EXPECT_FALSE(input.keyUp(Key::Space));
    up(Key::Space);  // a stray up of a key not held is no release
    EXPECT_FALSE(input.keyUp(Key::Space));
}

// Down and up are remembered apart from held. A tap shorter than a frame therefore reports both,
// although the key is no longer held by the time anyone asks.
TEST_F(InputTest, PressAndReleaseWithinOneFrameAreBothSeen) {
    input.beginFrame();
    down(Key::S);
    up(Key::S);
    press(0, {10, 20});
    release(0, {12, 22});
    EXPECT_TRUE(input.keyDown(Key::S));
    EXPECT_TRUE(input.keyUp(Key::S));
    EXPECT_FALSE(input.keyHeld(Key::S));
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerHeld());
    // The pointer ends where it was released, while the touch still remembers where it began, at
    // (10, 20).
    EXPECT_EQ(input.pointerPosition(), glm::vec2(12, 22));
    // An ended touch stays in the list until the next beginFrame, so a tap within one frame can
    // still be seen.
    ASSERT_EQ(input.touches().size(), 1u);
    const Touch& t = input.touches()[0];
    EXPECT_EQ(t.phase, Touch::Phase::Ended);
    // The phase already says Ended, so this flag is the only sign on the touch that it also began
    // in this frame.
    EXPECT_TRUE(t.pressedThisFrame);
    EXPECT_EQ(t.startPosition, glm::vec2(10, 20));

    input.beginFrame();
    EXPECT_FALSE(input.keyDown(Key::S));
    EXPECT_FALSE(input.keyUp(Key::S));
    EXPECT_FALSE(input.pointerPressed());
    EXPECT_FALSE(input.pointerReleased());
    EXPECT_TRUE(input.touches().empty());
}

// Keeps one finger down for the whole test while another comes and goes, as with an on-screen
// stick and a button. The second finger must show up among the touches without disturbing the
// pointer.
TEST_F(InputTest, JoystickFingerHeldWhileAnotherFingerTaps) {
    input.beginFrame();
    press(0, {100, 600});
    move(0, {102, 600});
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_EQ(touch(0)->phase, Touch::Phase::Began) << "a touch reports Began for its whole first frame";
    EXPECT_EQ(touch(0)->startPosition, glm::vec2(100, 600));

    input.beginFrame();
    move(0, {150, 580});
    press(1, {1000, 300});
    EXPECT_FALSE(input.pointerPressed()) << "a second finger is not the primary pointer";
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[1].id, 1);
    EXPECT_EQ(touch(0)->phase, Touch::Phase::Moved);
    // Still the point of the press, two moves later; a stick measures its tilt from here.
    EXPECT_EQ(touch(0)->startPosition, glm::vec2(100, 600));
    EXPECT_EQ(touch(0)->position, glm::vec2(150, 580));
    EXPECT_EQ(touch(1)->phase, Touch::Phase::Began);

    input.beginFrame();
    move(1, {1005, 302});
    // Finger 0 sent nothing in this frame, so its Moved from the last one must not linger.
    EXPECT_EQ(touch(0)->phase, Touch::Phase::Stationary);
    EXPECT_EQ(touch(1)->phase, Touch::Phase::Moved);
    EXPECT_EQ(input.pointerPosition(), glm::vec2(150, 580)) << "a second finger does not move the pointer";

    input.beginFrame();
    release(1, {1006, 303});
    EXPECT_EQ(touch(1)->phase, Touch::Phase::Ended);
    EXPECT_EQ(touch(1)->startPosition, glm::vec2(1000, 300));
    // Finger 1 came down two frames earlier, so unlike a tap within one frame this release carries
    // no press.
    EXPECT_FALSE(touch(1)->pressedThisFrame);
    EXPECT_FALSE(input.pointerReleased());
    EXPECT_TRUE(input.pointerHeld());

    input.beginFrame();
    // beginFrame has dropped the ended finger, and the one still down remains with its state
    // intact.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(touch(0)->phase, Touch::Phase::Stationary);
    EXPECT_TRUE(input.pointerHeld());
}

// The pointer follows one finger, whichever came down while the role was free. It keeps the role
// until it lifts, and the role then waits for a new press.
TEST_F(InputTest, PrimaryPointerIsTheFirstFingerDownWhileNoneIsPrimary) {
    input.beginFrame();
    press(7, {1, 1});  // a touch screen with no mouse: ids need not start at 0
    press(8, {2, 2});
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(1, 1));

    input.beginFrame();
    release(7, {3, 3});
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerHeld()) << "the finger still down does not inherit the primary role";
    // Finger 8 is down but not primary, so the pointer stays where finger 7 let go, at (3, 3).
    move(8, {6, 6});
    EXPECT_EQ(input.pointerPosition(), glm::vec2(3, 3));

    input.beginFrame();
    // Finger 8 is still down, yet 9 takes the role, because 8 was pressed while 7 held it.
    press(9, {4, 4});
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerHeld());
    // Lifting a finger that is not primary neither releases the pointer nor moves it to (5, 5).
    release(8, {5, 5});
    EXPECT_FALSE(input.pointerReleased());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(4, 4));
}

// A move without a press, as a mouse sends, updates the position but creates no touch.
TEST_F(InputTest, HoveringMouseUpdatesPointerPositionWithoutAPress) {
    input.beginFrame();
    move(0, {300, 200});
    EXPECT_EQ(input.pointerPosition(), glm::vec2(300, 200));
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.touches().empty());
}

// An id is not unique within a frame's list: the ended touch stays beside the new one. A move must
// therefore look for the touch that is still down, not the first with a matching id.
TEST_F(InputTest, SameFingerDownAgainInTheFrameItEndedKeepsBothTouches) {
    input.beginFrame();
    press(0, {1, 1});
    release(0, {1, 1});
    press(0, {9, 9});
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Ended);
    EXPECT_EQ(input.touches()[1].phase, Touch::Phase::Began);
    EXPECT_TRUE(input.pointerHeld());
    move(0, {10, 10});
    EXPECT_EQ(input.touches()[0].position, glm::vec2(1, 1)) << "moves go to the touch still down";
    EXPECT_EQ(input.touches()[1].position, glm::vec2(10, 10));
}

InputEvent buttonEvent(InputEvent::Type type, GamepadButton button) {
    InputEvent e;
    e.type = type;
    e.button = button;
    return e;
}

InputEvent stickEvent(glm::vec2 stick) {
    InputEvent e;
    e.type = InputEvent::Type::Stick;
    e.stick = stick;
    return e;
}

// Each case sets up one mix of sources for an axis. Keys, d-pad, stick and the injected value are
// added and the sum is kept within -1 to 1: Up with -0.75 injected gives 1 - 0.75 = 0.25, and the
// right key with d-pad right stays at 1. "Fire" has no keys, d-pad or stick behind it, so only an
// injected value moves it.
TEST_F(InputTest, AxesCombineArrowsDpadStickAndInjectedValuesAndClamp) {
    const struct {
        const char* axis;
        std::initializer_list<Key> held;
        std::initializer_list<GamepadButton> buttons;
        glm::vec2 stick;
        float injected;
        float expected;
    } cases[] = {
        {"Horizontal", {Key::Right}, {}, {0, 0}, 0.f, 1.f},
        {"Horizontal", {Key::Left}, {}, {0, 0}, 0.f, -1.f},
        {"Horizontal", {Key::Right, Key::Left}, {}, {0, 0}, 0.f, 0.f},
        {"Horizontal", {}, {GamepadButton::DpadRight}, {0, 0}, 0.f, 1.f},
        {"Horizontal", {Key::Right}, {GamepadButton::DpadRight}, {0, 0}, 0.f, 1.f},
        {"Horizontal", {}, {}, {0.6f, 0.f}, 0.f, 0.5f},  // (0.6 - 0.2) / 0.8
        {"Horizontal", {}, {}, {0.15f, 0.f}, 0.f, 0.f},  // inside the dead zone
        {"Horizontal", {}, {}, {0, 0}, 0.5f, 0.5f},
        {"Horizontal", {Key::Left}, {}, {0, 0}, 0.5f, -0.5f},
        {"Vertical", {Key::Up}, {}, {0, 0}, 0.f, 1.f},
        {"Vertical", {Key::Down}, {GamepadButton::DpadDown}, {0, 0}, 0.f, -1.f},
        {"Vertical", {}, {}, {0.f, -1.f}, 0.f, -1.f},
        {"Vertical", {Key::Up}, {}, {0, 0}, -0.75f, 0.25f},
        {"Vertical", {}, {}, {0, 0}, -3.f, -1.f},
        {"Horizontal", {Key::Left}, {}, {0, 0}, 3.f, 0.f},  // the injected value is clamped before keys add to it
        // The letter keys steer nothing: S (and Space) open the upgrade screens.
        {"Vertical", {Key::S}, {}, {0, 0}, 0.f, 0.f},
        {"Vertical", {Key::W}, {}, {0, 0}, 0.f, 0.f},
        {"Horizontal", {Key::A, Key::D}, {}, {0, 0}, 0.f, 0.f},
        {"Fire", {Key::Right, Key::Up}, {GamepadButton::DpadUp}, {1, 1}, 0.f, 0.f},
        {"Fire", {}, {}, {0, 0}, 0.4f, 0.4f},
    };
    for (const auto& c : cases) {
        // Held keys and injected values last across frames, so each case needs an Input of its
        // own.
        Input in;
        in.beginFrame();
        for (Key k : c.held) in.handle(keyEvent(InputEvent::Type::KeyDown, k));
        for (GamepadButton b : c.buttons) in.handle(buttonEvent(InputEvent::Type::ButtonDown, b));
        in.handle(stickEvent(c.stick));
        // Zero in the table means that nothing is injected, so no axis event is sent.
        if (c.injected != 0.f) in.handle(axisEvent(c.axis, c.injected));
        // Compared with a tolerance, because values such as (0.6 - 0.2) / 0.8 are not exact in
        // floating point.
        EXPECT_NEAR(in.axis(c.axis), c.expected, 1e-5f) << c.axis << " stick " << c.stick.x << "," << c.stick.y;
    }
}

// Buttons keep the same down, held and up states as keys, and asking for the Unknown button
// answers false.
TEST_F(InputTest, GamepadButtonsGoDownHoldAndUpLikeKeys) {
    input.beginFrame();
    input.handle(buttonEvent(InputEvent::Type::ButtonDown, GamepadButton::West));
    input.handle(buttonEvent(InputEvent::Type::ButtonDown, GamepadButton::West));  // a repeat is no new press
    EXPECT_TRUE(input.buttonDown(GamepadButton::West));
    EXPECT_TRUE(input.buttonHeld(GamepadButton::West));
    EXPECT_FALSE(input.buttonDown(GamepadButton::South));
    input.beginFrame();
    EXPECT_FALSE(input.buttonDown(GamepadButton::West));
    EXPECT_TRUE(input.buttonHeld(GamepadButton::West));
    input.handle(buttonEvent(InputEvent::Type::ButtonUp, GamepadButton::West));
    EXPECT_TRUE(input.buttonUp(GamepadButton::West));
    EXPECT_FALSE(input.buttonHeld(GamepadButton::West));
    EXPECT_FALSE(input.buttonHeld(GamepadButton::Unknown));
}

// No ButtonUp or centred stick will follow once the pad or the focus is gone, so either event must
// let go by itself, or the player would keep moving.
TEST_F(InputTest, AGamepadGoingAwayOrTheFocusLostLetsGoOfItsButtonsAndStick) {
    for (auto type : {InputEvent::Type::GamepadRemoved, InputEvent::Type::FocusLost}) {
        Input in;
        in.beginFrame();
        in.handle(buttonEvent(InputEvent::Type::ButtonDown, GamepadButton::DpadLeft));
        in.handle(stickEvent({1.f, 0.f}));
        // The d-pad gives -1 and the stick 1. As the axis is zero before the loss too, the button
        // and the stick are also checked one by one below.
        ASSERT_FLOAT_EQ(in.axis("Horizontal"), 0.f) << "d-pad left and stick right cancel";
        in.beginFrame();
        InputEvent gone;
        gone.type = type;
        in.handle(gone);
        EXPECT_FALSE(in.buttonHeld(GamepadButton::DpadLeft));
        // Letting go counts as a release, so code that waits for the button to come up still gets
        // its signal.
        EXPECT_TRUE(in.buttonUp(GamepadButton::DpadLeft));
        EXPECT_EQ(in.stick(), glm::vec2(0.f));
        EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.f);
    }
}

// An injected value outlives beginFrame, unlike a press. Whoever injects it must send 0 to stop
// it, and that resets the named axis only: Vertical keeps its -0.3.
TEST_F(InputTest, InjectedAxisHoldsUntilReplaced) {
    input.beginFrame();
    input.handle(axisEvent("Horizontal", 0.5f));
    input.handle(axisEvent("Vertical", -0.3f));
    input.beginFrame();
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
    input.handle(axisEvent("Horizontal", 0.f));
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -0.3f);
}

// Losing the focus ends keys and fingers as if each had been released, including finger 1, which
// is not the primary pointer.
TEST_F(InputTest, LosingFocusLetsGoOfEverythingHeld) {
    input.beginFrame();
    down(Key::D);
    press(0, {5, 5});
    press(1, {6, 6});
    input.beginFrame();
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    input.handle(lost);
    EXPECT_TRUE(input.focusLostThisFrame());
    EXPECT_FALSE(input.hasFocus());
    EXPECT_TRUE(input.keyUp(Key::D));
    EXPECT_FALSE(input.keyHeld(Key::D));
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.f);
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerHeld());
    for (const Touch& t : input.touches()) EXPECT_EQ(t.phase, Touch::Phase::Ended) << t.id;

    // The flag for the loss and the ended touches last one frame; hasFocus changes back only with
    // the FocusGained event.
    input.beginFrame();
    EXPECT_FALSE(input.focusLostThisFrame());
    EXPECT_TRUE(input.touches().empty());
    InputEvent gained;
    gained.type = InputEvent::Type::FocusGained;
    input.handle(gained);
    EXPECT_TRUE(input.focusGainedThisFrame());
    EXPECT_TRUE(input.hasFocus());
}

// A request to quit stays set in later frames, so a loop that checks once per frame can't miss it.
// The resize flag lasts one frame, but the new size remains.
TEST_F(InputTest, QuitStaysRequestedAndResizeIsReported) {
    input.beginFrame();
    InputEvent resize;
    resize.type = InputEvent::Type::Resize;
    resize.size = {1280, 720};
    input.handle(resize);
    InputEvent quit;
    quit.type = InputEvent::Type::Quit;
    input.handle(quit);
    EXPECT_TRUE(input.resizedThisFrame());
    input.beginFrame();
    EXPECT_TRUE(input.quitRequested());
    EXPECT_FALSE(input.resizedThisFrame());
    EXPECT_EQ(input.windowSize(), glm::ivec2(1280, 720));
}

}  // namespace
}  // namespace eng

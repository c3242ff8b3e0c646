// SDL events become the engine's input events: the mouse is pointer 0, fingers are 1 and up, and
// nothing arrives twice. Made-up events; no video needed.
#include <gtest/gtest.h>

#include "engine/platform/sdl_events.h"

namespace {

using eng::InputEvent;
using Type = InputEvent::Type;

// Zeroing the event first leaves the fields not set here at known values. A nonzero repeat marks
// the presses SDL sends while a key is held.
SDL_Event key(Uint32 type, SDL_Scancode code, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

// Positions are in window units, before any pixel scale. Passing SDL_TOUCH_MOUSEID as which marks
// the event as one SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so the translator needs the
// framebuffer size to turn them into pixels. Passing SDL_MOUSE_TOUCHID as touch marks a finger
// that SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The meaning of the two numbers depends on the event: a size for SDL_WINDOWEVENT_SIZE_CHANGED, a
// position for SDL_WINDOWEVENT_MOVED.
SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

class SdlEventsTest : public ::testing::Test {
protected:
    // The output starts empty on each call, while the translator keeps its scale, size and held
    // fingers. A test can therefore call this repeatedly to continue the same input.
    std::vector<InputEvent> run(std::initializer_list<SDL_Event> events) {
        std::vector<InputEvent> out;
        for (auto& e : events) translator.translate(e, out);
        return out;
    }
    eng::SdlEventTranslator translator;
};

TEST(SdlKeys, MapByPositionToTheEngineKeys) {
    // The digits need cases at both ends because SDL numbers its scancodes 1 to 9 and then 0, so
    // counting up from 0 would go wrong. The Android back button shares Escape, and a key the
    // engine lacks gives Unknown.
    const std::pair<SDL_Scancode, eng::Key> cases[] = {
        {SDL_SCANCODE_W, eng::Key::W},         {SDL_SCANCODE_A, eng::Key::A},        {SDL_SCANCODE_Z, eng::Key::Z},
        {SDL_SCANCODE_0, eng::Key::Num0},      {SDL_SCANCODE_1, eng::Key::Num1},     {SDL_SCANCODE_9, eng::Key::Num9},
        {SDL_SCANCODE_F1, eng::Key::F1},       {SDL_SCANCODE_F11, eng::Key::F11},    {SDL_SCANCODE_ESCAPE, eng::Key::Escape},
        {SDL_SCANCODE_AC_BACK, eng::Key::Escape}, {SDL_SCANCODE_LEFT, eng::Key::Left}, {SDL_SCANCODE_RETURN, eng::Key::Enter},
        {SDL_SCANCODE_LSHIFT, eng::Key::LeftShift}, {SDL_SCANCODE_SPACE, eng::Key::Space}, {SDL_SCANCODE_F13, eng::Key::Unknown},
    };
    for (auto [code, expected] : cases) EXPECT_EQ(eng::keyFromScancode(code), expected) << SDL_GetScancodeName(code);
}

// Four events go in and two come out: the held repeat adds nothing, and F13 is dropped because it
// maps to no engine key.
TEST_F(SdlEventsTest, KeysPressAndReleaseOnceHoweverLongTheyAreHeld) {
    auto out = run({key(SDL_KEYDOWN, SDL_SCANCODE_D), key(SDL_KEYDOWN, SDL_SCANCODE_D, 1), key(SDL_KEYUP, SDL_SCANCODE_D),
                    key(SDL_KEYDOWN, SDL_SCANCODE_F13)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Type::KeyDown);
    EXPECT_EQ(out[0].key, eng::Key::D);
    EXPECT_EQ(out[1].type, Type::KeyUp);
}

TEST_F(SdlEventsTest, TheLeftMouseButtonIsPointerZeroInFramebufferPixels) {
    translator.setPixelScale({2.f, 2.f});
    // The right button's press between the two left ones must add no event and leave pointer 0
    // alone. The scale of 2 turns (10, 20) into (20, 40).
    auto out = run({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT),
                    mouseButton(SDL_MOUSEBUTTONUP, 30, 40)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_EQ(out[0].pointerId, 0);
    EXPECT_EQ(out[0].position, glm::vec2(20, 40));
    EXPECT_EQ(out[1].type, Type::PointerUp);
    EXPECT_EQ(out[1].position, glm::vec2(60, 80));

    // No button is held here, and the move must still be reported.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    out = run({motion});
    ASSERT_EQ(out.size(), 1u) << "hovering keeps the pointer position current";
    EXPECT_EQ(out[0].type, Type::PointerMove);
    EXPECT_EQ(out[0].position, glm::vec2(10, 12));
}

// Of the eight events three are dropped: the mouse echo of a touch, the motion of a finger that
// never went down, and the mouse posing as a finger. Without those rules one press would arrive as
// two pointers.
TEST_F(SdlEventsTest, FingersGetTheirOwnSmallIdsAndTheirMouseEchoesAreDropped) {
    translator.setFramebufferSize({1000, 500});
    auto out = run({finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // SDL's echo
                    finger(SDL_FINGERDOWN, 91, 0.1f, 0.2f), finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f),
                    finger(SDL_FINGERUP, 77, 0.6f, 0.5f), finger(SDL_FINGERDOWN, 12, 0.f, 0.f),
                    finger(SDL_FINGERMOTION, 555, 0.f, 0.f),                                         // never went down
                    finger(SDL_FINGERDOWN, 3, 0.3f, 0.3f, SDL_MOUSE_TOUCHID)});                      // the mouse as a finger
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].pointerId, 1);
    EXPECT_EQ(out[0].position, glm::vec2(500, 250));
    // The second finger gets the next id while the first is held. Its position is 0.1 * 1000 and
    // 0.2 * 500.
    EXPECT_EQ(out[1].pointerId, 2);
    EXPECT_EQ(out[1].position, glm::vec2(100, 100));
    EXPECT_EQ(out[2].type, Type::PointerMove);
    EXPECT_EQ(out[2].pointerId, 1);
    EXPECT_EQ(out[3].type, Type::PointerUp);
    EXPECT_EQ(out[3].pointerId, 1);
    // Finger 77 gave back id 1 when it lifted, and finger 12 takes it although id 2 is still held.
    // Ids are the lowest free number, not a running count.
    EXPECT_EQ(out[4].pointerId, 1) << "a freed id is used again";
}

TEST_F(SdlEventsTest, WindowEventsBecomeFocusResizeAndQuit) {
    translator.setPixelScale({2.f, 2.f});
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = run({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED),
                    window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360), window(SDL_WINDOWEVENT_MOVED, 5, 5), quit});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, Type::FocusLost);
    EXPECT_EQ(out[1].type, Type::FocusGained);
    EXPECT_EQ(out[2].type, Type::Resize);
    // The window reports 640x360 and the scale of 2 makes it framebuffer pixels. The move in
    // between produces no event, which is why Quit comes fourth.
    EXPECT_EQ(out[2].size, glm::ivec2(1280, 720));
    EXPECT_EQ(out[3].type, Type::Quit);

    // After a resize, fingers spread over the new size.
    out = run({finger(SDL_FINGERDOWN, 1, 1.f, 1.f)});
    EXPECT_EQ(out[0].position, glm::vec2(1280, 720));
}

// Three events remain: the press, the focus loss and the new press. No release is made up for the
// held finger, so whoever reads the events must let go of its pointers on FocusLost. Id 1 is free
// again at once.
TEST_F(SdlEventsTest, LosingFocusForgetsHeldFingers) {
    translator.setFramebufferSize({100, 100});
    auto out = run({finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), window(SDL_WINDOWEVENT_FOCUS_LOST), finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
                    finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f)});
    ASSERT_EQ(out.size(), 3u) << "the release of a finger input already let go of is dropped";
    EXPECT_EQ(out[2].type, Type::PointerDown);
    EXPECT_EQ(out[2].pointerId, 1);
}

}  // namespace

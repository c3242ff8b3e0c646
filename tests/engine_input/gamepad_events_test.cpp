// Game controller events from SDL to the engine's input: buttons by position, the left stick with
// y up, and a pad going away. Made-up events; opening real pads is the platform's job.
#include "engine/platform/sdl_events.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

std::vector<InputEvent> translate(const SDL_Event& e) {
    SdlEventTranslator t;
    std::vector<InputEvent> out;
    t.translate(e, out);
    return out;
}

TEST(GamepadEvents, ButtonsArriveByPosition) {
    const struct {
        Uint8 sdl;
        GamepadButton button;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},         {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
        {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},          {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},     {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    };
    for (const auto& c : cases) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.button = c.sdl;
            const auto out = translate(e);
            ASSERT_EQ(out.size(), 1u) << int(c.sdl);
            EXPECT_EQ(out[0].type, type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp);
            EXPECT_EQ(out[0].button, c.button) << int(c.sdl);
        }
    }
    SDL_Event guide{};
    guide.type = SDL_CONTROLLERBUTTONDOWN;
    guide.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;  // the system's button, not the game's
    EXPECT_TRUE(translate(guide).empty());
}

TEST(GamepadEvents, TheLeftStickComesWithYUpAndBothAxesTogether) {
    SdlEventTranslator t;
    std::vector<InputEvent> out;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 32767;
    t.translate(e, out);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32768;  // pushed away from the player
    t.translate(e, out);
    e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;  // no use in the game
    t.translate(e, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, InputEvent::Type::Stick);
    EXPECT_EQ(out[0].stick, glm::vec2(1.f, 0.f));
    EXPECT_EQ(out[1].stick, glm::vec2(1.f, 1.f)) << "clamped to -1..1, y up";
}

TEST(GamepadEvents, ARemovalOfAPadNeverOpenedIsIgnored) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 42;
    EXPECT_TRUE(translate(e).empty());
}

}  // namespace
}  // namespace eng

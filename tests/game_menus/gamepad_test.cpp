// A game controller plays the sandbox: SDL's virtual controller, its events through the platform's
// translator into the game's input, exactly as a plugged-in pad's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/platform/sdl_events.h"
#include "game/player/player_attacker.h"
#include "tests/game_menus/menu_fixture.h"

namespace menus_test {
namespace {

// Input goes from the virtual joystick's state to SDL's queue, through translator_ into `input`,
// and reaches the game with the next playFrames. So each change made here needs a pump and then a
// frame.
class VirtualPad : public SandboxMenus {
protected:
    void SetUp() override {
        SandboxMenus::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The counts cover SDL's whole controller enums, which lets stick() and button() use the
        // SDL_CONTROLLER values directly as raw axis and button indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device_, 0) << SDL_GetError();
        // Attaching gives a device index, but the virtual setters take an open joystick, so both
        // are kept: the handle for input, the index for detaching.
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        // Hands the translator SDL's device-added event; without it no controller would be open
        // for the check below.
        pump();
        ASSERT_EQ(translator_.openControllers(), 1) << "the translator opened the pad SDL announced";
    }
    // GoogleTest runs this even after a failed ASSERT in SetUp, hence the checks for a null handle
    // and an index of -1. Handles are closed before the device goes, and the subsystem quits last.
    void TearDown() override {
        translator_.closeControllers();
        if (joystick_) SDL_JoystickClose(joystick_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // SDL's queue into the next played frame's input.
    void pump() {
        // The virtual setters just store state; this update turns it into events for the loop to
        // drain.
        SDL_JoystickUpdate();
        SDL_Event e;
        std::vector<eng::InputEvent> out;
        while (SDL_PollEvent(&e)) translator_.translate(e, out);
        for (const auto& ev : out) input.add(ev);
    }
    // Both values run from -1 to 1. SDL's y axis grows downwards, so y is negated: stick(0, 1)
    // sets -32767. Scaling by 32767 keeps both ends within Sint16.
    void stick(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767.f));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-y * 32767.f));
        pump();
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
        pump();
    }
    // Measured on the ground plane, leaving height out.
    float distanceTo(const char* enemy) {
        const glm::vec3 d = positionOf(enemy) - positionOf("Hero");
        return glm::length(glm::vec2(d.x, d.z));
    }

    eng::SdlEventTranslator translator_;
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPad, TheLeftStickSteersAndTheWestButtonAttacks) {
    auto* attacker = root("Hero").getComponent<bw::PlayerAttacker>();
    int started = 0;
    attacker->AttackBegan.add([&](bw::PlayerAttacker::AttackState) { ++started; });
    attacker->SetStandartState();  // only orders attack: what the button does is all that happens

    const float startX = positionOf("Hero").x;
    // The axis keeps its value until set again, so the hero goes on running through the wait below
    // until the stick is centred.
    stick(1.f, 0.f);  // right, towards the eastern swordsman
    playFrames(30);
    EXPECT_GT(positionOf("Hero").x, startX + 1.f);
    ASSERT_TRUE(runUntil([&] { return distanceTo("SwordEnemyEast") < 5.f; }, 6.f));
    stick(0.f, 0.f);
    playFrames(10);  // a search of the enemies has seen him near
    EXPECT_EQ(started, 0);

    button(SDL_CONTROLLER_BUTTON_X, true);
    playFrames();
    button(SDL_CONTROLLER_BUTTON_X, false);
    playFrames();
    // One press gives one attack: letting the button go must not start another.
    EXPECT_EQ(started, 1);
    EXPECT_NE(attacker->CurrentAttackState(), bw::PlayerAttacker::AttackState::None);
}

TEST_F(VirtualPad, StartPausesAndTheDpadAndSouthWorkTheMenu) {
    button(SDL_CONTROLLER_BUTTON_START, true);
    playFrames();
    button(SDL_CONTROLLER_BUTTON_START, false);
    playFrames();
    ASSERT_TRUE(menu().IsPaused());
    // Two presses move the focus from Resume past Restart to Settings; each needs its own release,
    // or the second would be no new press.
    for (int i = 0; i < 2; ++i) {
        button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        playFrames();
        button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
        playFrames();
    }
    button(SDL_CONTROLLER_BUTTON_A, true);
    playFrames();
    button(SDL_CONTROLLER_BUTTON_A, false);
    playFrames();
    EXPECT_TRUE(shown("Settings"));
}

TEST_F(VirtualPad, APadPulledOutLetsGoOfTheStick) {
    stick(1.f, 0.f);
    playFrames();
    ASSERT_GT((*tw)->input().axis("Horizontal"), 0.9f);
    SDL_JoystickClose(joystick_);
    // Cleared, as is the index below, so TearDown does not close or detach the pad a second time.
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    device_ = -1;
    // Brings the removal event to the translator. No centring of the stick was sent, so the axis
    // can fall to zero only through the removal.
    pump();
    playFrames();
    EXPECT_EQ(translator_.openControllers(), 0);
    EXPECT_FLOAT_EQ((*tw)->input().axis("Horizontal"), 0.f);
}

}  // namespace
}  // namespace menus_test

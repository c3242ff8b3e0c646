/*
 * Maps actions to keys, gamepad buttons and stick directions, and answers whether an action was
 * just triggered or is held. Both queries scan one constant table and then fall back to the stick
 * for navigation. Nothing is stored here; all state comes from the `Input` passed in, so results
 * depend on its `beginFrame()` having been called for the frame.
 */
#include "engine/input/bindings.h"

#include <array>

#include "engine/input/input.h"

namespace eng {
namespace {

// An action may have several rows, since the queries check every match. Escape is in two rows, so
// one press triggers both Pause and Back, and the caller decides which applies.
constexpr std::array kBindings = {
    Binding{Action::Attack, Key::X, GamepadButton::West},
    Binding{Action::Pause, Key::Escape, GamepadButton::Start},
    Binding{Action::Confirm, Key::Enter, GamepadButton::South},
    Binding{Action::Back, Key::Escape, GamepadButton::East},
    Binding{Action::NavigateUp, Key::Up, GamepadButton::DpadUp},
    Binding{Action::NavigateDown, Key::Down, GamepadButton::DpadDown},
    Binding{Action::NavigateLeft, Key::Left, GamepadButton::DpadLeft},
    Binding{Action::NavigateRight, Key::Right, GamepadButton::DpadRight},
};

// Compared with the reading after the dead zone is removed: straight along an axis, a raw push of
// 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, so it must go beyond 0.6.
constexpr float kStickFlick = 0.5f;

// The stick's share along the navigation direction, or nothing for the other actions.
float alongStick(glm::vec2 stick, Action action) {
    // Each direction looks at one axis only, so a diagonal push such as (0.7, 0.7) counts as both
    // up and right.
    switch (action) {
        case Action::NavigateUp: return stick.y;
        case Action::NavigateDown: return -stick.y;
        case Action::NavigateLeft: return -stick.x;
        case Action::NavigateRight: return stick.x;
        default: return 0.f;
    }
}

}  // namespace

std::span<const Binding> bindings() { return kBindings; }

std::string_view actionName(Action action) {
    switch (action) {
        case Action::Attack: return "attack";
        case Action::Pause: return "pause";
        case Action::Confirm: return "confirm";
        case Action::Back: return "back";
        case Action::NavigateUp: return "navigate up";
        case Action::NavigateDown: return "navigate down";
        case Action::NavigateLeft: return "navigate left";
        case Action::NavigateRight: return "navigate right";
    }
    return "unknown";
}

bool actionDown(const Input& input, Action action) {
    for (const Binding& b : kBindings)
        if (b.action == action && (input.keyDown(b.key) || input.buttonDown(b.button))) return true;
    // Only the crossing counts: 0.3 at frame start and 0.7 now is a press, but next frame starts
    // at 0.7 and reports none until the stick falls back to 0.5 or below.
    return alongStick(input.stick(), action) > kStickFlick && alongStick(input.stickAtFrameStart(), action) <= kStickFlick;
}

bool actionHeld(const Input& input, Action action) {
    for (const Binding& b : kBindings)
        if (b.action == action && (input.keyHeld(b.key) || input.buttonHeld(b.button))) return true;
    return alongStick(input.stick(), action) > kStickFlick;
}

}  // namespace eng

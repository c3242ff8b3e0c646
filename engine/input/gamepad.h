#pragma once
// Gamepad buttons by position, as on the common controller layout: South is the bottom face
// button ("A"), East the right one ("B"), West the left ("X"), North the top ("Y").
#include <string_view>

namespace eng {

enum class GamepadButton {
    Unknown,
    South, East, West, North,
    Back, Start,
    LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::DpadRight) + 1;

// "south", "east", "west", "north", "back", "start", "left_shoulder", "right_shoulder",
// "dpad_up", "dpad_down", "dpad_left", "dpad_right"; case does not matter. Unknown if none matches.
GamepadButton gamepadButtonFromName(std::string_view name);
std::string_view gamepadButtonName(GamepadButton button);

}  // namespace eng

/*
 * Translates keyboard keys and gamepad buttons to and from text through two tables whose positions
 * match the enum values. Reading a name scans a table and ignores ASCII case; writing one indexes
 * the same table. Entry 0 stands for unknown both ways, so a failed lookup yields a value, not an
 * error.
 */
#include "engine/input/key.h"

#include <array>

#include "engine/input/gamepad.h"

namespace eng {
namespace {

// In the order of the Key enum.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "unknown",
    "space", "enter", "escape", "tab", "backspace",
    "up", "down", "left", "right",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "left_shift", "left_ctrl",
};
// A table with too few names ends in empty views and fails here. Only the last entry is compared;
// the order of the others is kept by hand.
static_assert(kNames.back() == "left_ctrl", "key names must follow the Key enum");

// In the order of the GamepadButton enum.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "unknown", "south", "east", "west", "north", "back", "start", "left_shoulder", "right_shoulder",
    "dpad_up", "dpad_down", "dpad_left", "dpad_right",
};
static_assert(kButtonNames.back() == "dpad_right", "button names must follow the GamepadButton enum");

bool equalsIgnoringCase(std::string_view lowerName, std::string_view text) {
    if (lowerName.size() != text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerName[i]) return false;
    }
    return true;
}

// Entry 0 of a name table is the unknown value.
template <class E, size_t N>
E fromName(const std::array<std::string_view, N>& names, std::string_view name) {
    // The scan skips entry 0, since the text "unknown" gives the same result as text that matches
    // nothing.
    for (size_t i = 1; i < N; ++i)
        if (equalsIgnoringCase(names[i], name)) return static_cast<E>(i);
    return static_cast<E>(0);
}

template <class E, size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, E value) {
    // A negative enum value turns into a huge index, so one bounds check covers both ends.
    const auto index = static_cast<size_t>(value);
    return index < N ? names[index] : names[0];
}

}  // namespace

Key keyFromName(std::string_view name) { return fromName<Key>(kNames, name); }
std::string_view keyName(Key key) { return nameOf(kNames, key); }
GamepadButton gamepadButtonFromName(std::string_view name) { return fromName<GamepadButton>(kButtonNames, name); }
std::string_view gamepadButtonName(GamepadButton button) { return nameOf(kButtonNames, button); }

}  // namespace eng

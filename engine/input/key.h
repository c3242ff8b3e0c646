#pragma once
// Keyboard keys the game and tools know by name. Input scripts and settings use the lower-case names.
#include <string_view>

namespace eng {

enum class Key {
    Unknown,
    Space, Enter, Escape, Tab, Backspace,
    Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, LeftCtrl,
};

inline constexpr int kKeyCount = static_cast<int>(Key::LeftCtrl) + 1;

// "space", "enter", "escape", "tab", "backspace", "up", "down", "left", "right", "a".."z",
// "0".."9", "f1".."f12", "left_shift", "left_ctrl"; case does not matter. Unknown if none matches.
Key keyFromName(std::string_view name);
// The lower-case name keyFromName reads back; "unknown" for Key::Unknown.
std::string_view keyName(Key key);

}  // namespace eng

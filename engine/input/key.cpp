/*
 * Maps keys to text names and back through one table indexed by the enum's integer value, so a
 * name's position is what ties it to its key.
 */
#include "engine/input/key.h"

#include <array>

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
// Too few names would leave the last entry empty and stop the build; the order of the names before
// it is not checked.
static_assert(kNames.back() == "left_ctrl", "key names must follow the Key enum");

// Folds only text, and only A to Z, so lowerName must already be lower case.
bool equalsIgnoringCase(std::string_view lowerName, std::string_view text) {
    if (lowerName.size() != text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerName[i]) return false;
    }
    return true;
}

}  // namespace

Key keyFromName(std::string_view name) {
    for (int i = 1; i < kKeyCount; ++i) {
        if (equalsIgnoringCase(kNames[static_cast<size_t>(i)], name)) return static_cast<Key>(i);
    }
    return Key::Unknown;
}

std::string_view keyName(Key key) {
    const int index = static_cast<int>(key);
    // Covers integers cast to Key that have no table entry.
    if (index < 0 || index >= kKeyCount) return kNames[0];
    return kNames[static_cast<size_t>(index)];
}

}  // namespace eng

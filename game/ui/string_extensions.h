#pragma once
// Rich-text helpers for labels with colour markup.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace bw {

struct StringExtensions {
    // text wrapped in a colour tag: "<color=#RRGGBBAA>" + text + "</color>", each channel as two
    // upper-case hexadecimal digits (the channel clamped to 0..1, times 255, rounded).
    static std::string AddColor(std::string_view text, glm::vec4 colour);
};

}  // namespace bw

#pragma once
// Colour markup in text labels: <color=#RRGGBBAA>...</color>, also #RRGGBB, #RGB, #RGBA, a few
// colour names, and the value in double quotes. Tags nest. A tag that is not well formed, and a
// closing tag with nothing open, are shown as they are written; a colour left open runs to the
// end of the text.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct ColourRun {
    std::string text;
    glm::vec4 colour{1.f};
    friend bool operator==(const ColourRun&, const ColourRun&) = default;
};

// Runs of plain text in order; neighbours of the same colour are merged. A tag's colour replaces
// the base colour; the base alpha still multiplies it, so fading a label fades its markup too.
std::vector<ColourRun> parseColourMarkup(std::string_view text, glm::vec4 baseColour);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "green", ...).
bool parseMarkupColour(std::string_view value, glm::vec4& out);

// "#RRGGBBAA", upper case.
std::string colourHex(glm::vec4 colour);
// text wrapped in a colour tag.
std::string colourMarkup(std::string_view text, glm::vec4 colour);

}  // namespace eng

#pragma once
// Lays out coloured text in a rectangle: kerning, line height, word wrap and nine alignments.
// Positions are in the rectangle's space (y up); each glyph is placed by its pen position on
// its line's baseline.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/fields.h"
#include "engine/ui/markup.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Font;

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
BW_ENUM_NAMES(TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight")

struct TextStyle {
    float size = 32.f;  // em size
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;   // break lines at spaces (inside long words when a word alone is too wide)
    float lineSpacing = 1.f;
};

struct PlacedGlyph {
    int glyph = 0;
    uint32_t codepoint = 0;
    glm::vec2 pen{0.f};  // on the baseline
    glm::vec4 colour{1.f};
    size_t line = 0;
};

struct TextLine {
    float left = 0.f;   // x of the line's first pen position
    float width = 0.f;  // without trailing spaces
    float baseline = 0.f;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces or line breaks)
    std::vector<TextLine> lines;
    glm::vec2 size{0.f};              // widest line, height of the block of lines
};

TextLayout layoutText(const Font& font, std::span<const ColourRun> runs, const UiRect& box, const TextStyle& style);

// Next code point of UTF-8 text at `i` (advanced past it); malformed bytes read as U+FFFD.
uint32_t nextCodepoint(std::string_view text, size_t& i);

}  // namespace eng

/*
 * Turns runs of coloured UTF-8 text into glyphs with pen positions inside a box. The runs are
 * first decoded into one flat list of items, so kerning and line breaks carry across run
 * boundaries. That list is then split into index ranges, one per line, and each range is measured,
 * aligned and placed. Nothing is kept between calls.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace eng {

// Needs i < text.size(), since the first byte is read unchecked. The lead byte gives the length
// and top bits, and each further byte adds six: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
uint32_t nextCodepoint(std::string_view text, size_t& i) {
    constexpr uint32_t kReplacement = 0xFFFD;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
    else return kReplacement;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts on it and a cut-off sequence
        // cannot swallow the character after it.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

namespace {

struct Item {
    uint32_t codepoint;
    int glyph;
    glm::vec4 colour;
};

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

TextLayout layoutText(const Font& font, std::span<const ColourRun> runs, const UiRect& box, const TextStyle& style) {
    const float size = style.size;
    std::vector<Item> items;
    for (const ColourRun& run : runs)
        for (size_t i = 0; i < run.text.size();) {
            const uint32_t cp = nextCodepoint(run.text, i);
            if (cp == '\r') continue;
            // A newline gets glyph 0 as a filler; the line ranges leave it out, so it is neither
            // drawn nor kerned.
            items.push_back({cp, cp == '\n' ? 0 : font.glyphIndex(cp == '\t' ? ' ' : cp), run.colour});
        }

    // The first item of a line has no kerning, so an item's advance depends on where its line
    // starts.
    auto advanceOf = [&](size_t k, size_t lineStart) {
        float a = font.advance(items[k].glyph, size) * (items[k].codepoint == '\t' ? 4.f : 1.f);
        if (k > lineStart) a += font.kerning(items[k - 1].glyph, items[k].glyph, size);
        return a;
    };
    auto widthOf = [&](size_t start, size_t end) {
        while (end > start && isSpace(items[end - 1].codepoint)) --end;
        float w = 0.f;
        for (size_t k = start; k < end; ++k) w += advanceOf(k, start);
        return w;
    };

    // Break into lines: [start, end) ranges of items, without the breaking newline or spaces.
    std::vector<std::pair<size_t, size_t>> ranges;
    // The small slack keeps rounding in the summed advances from wrapping text that fits exactly.
    const float maxWidth = box.size.x + 1e-3f;
    size_t start = 0;
    size_t lastSpace = SIZE_MAX;
    float width = 0.f;
    for (size_t k = 0; k < items.size(); ++k) {
        const uint32_t cp = items[k].codepoint;
        if (cp == '\n') {
            ranges.push_back({start, k});
            start = k + 1;
            width = 0.f;
            lastSpace = SIZE_MAX;
            continue;
        }
        float a = advanceOf(k, start);
        // Spaces never force a break, and k > start keeps at least one item on a line however
        // narrow the box is.
        if (style.wrap && !isSpace(cp) && k > start && width + a > maxWidth) {
            if (lastSpace != SIZE_MAX) {
                // With "ab cd" overflowing at d, k is 4 and lastSpace 2: the line is [0, 2) and
                // the next starts at 3.
                ranges.push_back({start, lastSpace});
                start = lastSpace + 1;
                while (start < k && isSpace(items[start].codepoint)) ++start;
            } else {
                ranges.push_back({start, k});
                start = k;
            }
            lastSpace = SIZE_MAX;
            width = 0.f;
            // The items carried over are measured again from the new start, because the first of
            // them loses its kerning.
            for (size_t j = start; j < k; ++j) width += advanceOf(j, start);
            a = advanceOf(k, start);
        }
        if (isSpace(cp)) lastSpace = k;
        width += a;
    }
    // Runs even for empty text, so there is at least one range and ranges.size() - 1 below cannot
    // wrap around.
    ranges.push_back({start, items.size()});

    TextLayout out;
    const float ascent = font.ascent(size), descent = font.descent(size);
    const float lineHeight = font.lineHeight(size) * style.lineSpacing;
    const float blockHeight = static_cast<float>(ranges.size() - 1) * lineHeight + (ascent - descent);
    // Relies on the enum listing three columns per row: MiddleRight is 5, giving column 2 and row
    // 1.
    const int column = static_cast<int>(style.alignment) % 3;
    const int row = static_cast<int>(style.alignment) / 3;
    float top = box.max().y;
    if (row == 1) top = box.centre().y + blockHeight * 0.5f;
    if (row == 2) top = box.min.y + blockHeight;

    out.size.y = blockHeight;
    for (size_t l = 0; l < ranges.size(); ++l) {
        auto [s, e] = ranges[l];
        TextLine line;
        line.width = widthOf(s, e);
        line.baseline = top - ascent - static_cast<float>(l) * lineHeight;
        line.left = column == 0 ? box.min.x : column == 1 ? box.centre().x - line.width * 0.5f : box.max().x - line.width;
        float x = line.left;
        for (size_t k = s; k < e; ++k) {
            // Same sum as advanceOf, split in two so that kerning moves the pen before the glyph
            // is placed and the advance after. Change both together or alignment drifts from
            // line.width.
            x += k > s ? font.kerning(items[k - 1].glyph, items[k].glyph, size) : 0.f;
            if (!isSpace(items[k].codepoint))
                out.glyphs.push_back({items[k].glyph, items[k].codepoint, {x, line.baseline}, items[k].colour, l});
            x += font.advance(items[k].glyph, size) * (items[k].codepoint == '\t' ? 4.f : 1.f);
        }
        out.size.x = std::max(out.size.x, line.width);
        out.lines.push_back(line);
    }
    return out;
}

}  // namespace eng

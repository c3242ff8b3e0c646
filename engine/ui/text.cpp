/*
 * Turns a string into textured glyph rectangles. layout() caches the placed glyphs under a key of
 * its inputs, and buildMesh bakes those glyphs at the pixel size on screen and scales them back to
 * canvas units.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace eng {

Font& Text::fontFace() {
    if (!face_ || facePath_ != font) {
        // If loading throws, facePath_ keeps its old value, so the next call tries again.
        face_ = Font::get(world().content(), font);
        facePath_ = font;
    }
    return *face_;
}

void Text::onCreate() { fontFace(); }

// Holds what the layout depends on; a new input left out here would leave stale text on screen.
// Colour belongs to it because the runs carry it.
Text::Key Text::currentKey() {
    Key k;
    k.text = text;
    k.font = font;
    k.size = fontSize;
    k.spacing = lineSpacing;
    k.alignment = alignment;
    k.rich = richText;
    k.wrap = wrap;
    k.colour = drawColour();
    if (auto* rt = rectTransform()) k.box = rt->rect();
    return k;
}

const TextLayout& Text::layout() {
    Key k = currentKey();
    if (laidOut_ && k == layoutKey_) return layout_;
    std::vector<ColourRun> runs = richText ? parseColourMarkup(text, k.colour) : std::vector<ColourRun>{{text, k.colour}};
    layout_ = layoutText(fontFace(), runs, k.box, TextStyle{fontSize, alignment, wrap, lineSpacing});
    layoutKey_ = std::move(k);
    laidOut_ = true;
    return layout_;
}

glm::vec2 Text::preferredSize() {
    std::vector<ColourRun> runs = richText ? parseColourMarkup(text, colour) : std::vector<ColourRun>{{text, colour}};
    // A quarter of the largest float is wide enough for any line and leaves room for sums without
    // overflow.
    UiRect wide{{0.f, 0.f}, {std::numeric_limits<float>::max() / 4.f, 0.f}};
    return layoutText(fontFace(), runs, wide, TextStyle{fontSize, TextAlignment::UpperLeft, false, lineSpacing}).size;
}

void Text::buildMesh(UiMesh& mesh) {
    if (text.empty() || !rectTransform()) return;
    const TextLayout& l = layout();
    Font& face = fontFace();
    // At fontSize 32 and 1.5 pixels per unit, glyphs are baked at 48 px and k is 32 / 48. Beyond
    // the 256 px limit k grows instead, so the text keeps its size but is magnified.
    const int px = std::clamp(static_cast<int>(std::lround(fontSize * mesh.pixelsPerUnit)), 4, 256);
    const float k = fontSize / static_cast<float>(px);
    // Bake first: the atlas may grow while glyphs are added, which moves every texture coordinate.
    for (const PlacedGlyph& g : l.glyphs) face.bake(g.glyph, px);
    const glm::vec2 atlas = glm::vec2(face.atlasSize(px));
    const uint32_t texture = face.atlasTexture(px);
    for (const PlacedGlyph& g : l.glyphs) {
        const BakedGlyph& b = face.bake(g.glyph, px);
        if (b.size.x <= 0 || b.size.y <= 0) continue;
        const glm::vec2 off = glm::vec2(b.offset), sz = glm::vec2(b.size);
        // Glyph offsets run downwards from the pen while UI space is y-up, hence the subtraction:
        // pen 100, offset -20, height 24 and k = 1 span 96 to 120.
        const glm::vec2 min{g.pen.x + off.x * k, g.pen.y - (off.y + sz.y) * k};
        const glm::vec2 max{g.pen.x + (off.x + sz.x) * k, g.pen.y - off.y * k};
        const glm::vec2 uvTL = glm::vec2(b.atlasPosition) / atlas;
        const glm::vec2 uvBR = (glm::vec2(b.atlasPosition) + sz) / atlas;
        mesh.addRect(min, max, uvTL, uvBR, g.colour, texture);
    }
}

BW_REGISTER_COMPONENT(Text);

}  // namespace eng

#pragma once
// A TrueType or OpenType font read with stb_truetype: metrics for layout, and glyphs baked on
// demand into one coverage atlas per pixel size (registered with the TextureRegistry as a
// 1-channel image; its version moves on whenever new glyphs are added).
//
// Sizes are em sizes: a 32-unit font has an em square 32 canvas units tall.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Content;

struct BakedGlyph {
    glm::ivec2 atlasPosition{0};  // top-left pixel in the atlas
    glm::ivec2 size{0};           // pixels; zero for blank glyphs (space)
    glm::ivec2 offset{0};         // bitmap top-left relative to the pen on the baseline, y down
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Throws ContentError naming `nameForErrors` when the file is missing or is not a font.
    static std::shared_ptr<Font> loadFile(const std::filesystem::path& file, const std::string& nameForErrors);
    // A content font, read once per process.
    static std::shared_ptr<Font> get(Content& content, const std::string& path);

    const std::string& name() const { return name_; }

    // Layout metrics at an em size, in the same units as the size. Descent is negative.
    float ascent(float size) const;
    float descent(float size) const;
    float lineGap(float size) const;
    float lineHeight(float size) const { return ascent(size) - descent(size) + lineGap(size); }
    // The font's glyph for a code point (0, the missing-glyph box, when it has none).
    int glyphIndex(uint32_t codepoint) const;
    float advance(int glyph, float size) const;
    float kerning(int left, int right, float size) const;
    float advance(uint32_t codepoint, float size) const { return advance(glyphIndex(codepoint), size); }

    // Baked glyphs at an em size in pixels (4..256).
    const BakedGlyph& bake(int glyph, int pixelSize);
    uint32_t atlasTexture(int pixelSize);
    glm::ivec2 atlasSize(int pixelSize);

private:
    Font();
    struct Impl;
    struct Atlas;
    Atlas& atlas(int pixelSize);

    std::string name_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng

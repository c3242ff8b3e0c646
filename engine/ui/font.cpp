/*
 * Loads a font file into memory and serves layout metrics and glyph bitmaps from it. Measurements
 * are cached in unscaled font units, so one entry serves every size and is scaled on the way out;
 * the const lookups fill these caches too. Bitmaps are packed left to right in rows, in one atlas
 * per pixel size that grows downwards as glyphs are first asked for. Growing changes the atlas
 * height, so read atlasSize() after the last bake() when turning pixel positions into texture
 * coordinates.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include <stb_truetype.h>

#include "engine/content/content.h"
#include "engine/core/error.h"
#include "engine/render/draw_list_2d.h"

namespace eng {

namespace {

constexpr int kPadding = 1;
constexpr int kMaxAtlasHeight = 4096;

}  // namespace

struct Font::Impl {
    // The stb_truetype info keeps a pointer into these bytes, so they must outlive it and must not
    // be resized once the font is initialised.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::unordered_map<uint32_t, int> glyphs;
    std::unordered_map<int, int> advances;
    std::unordered_map<uint64_t, int> kerns;
    std::map<int, std::unique_ptr<Atlas>> atlases;

    float scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

struct Font::Atlas {
    float scale = 1.f;
    std::shared_ptr<Image> image;
    uint32_t texture = 0;
    // Where the next bitmap goes, and the tallest bitmap in the current row, which decides where
    // the next row starts.
    int x = kPadding, y = kPadding, rowHeight = 0;
    std::unordered_map<int, BakedGlyph> glyphs;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::loadFile(const std::filesystem::path& file, const std::string& nameForErrors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(nameForErrors, "", "cannot open the font file");
    // make_shared cannot reach the private constructor.
    std::shared_ptr<Font> font(new Font());
    font->name_ = nameForErrors;
    Impl& im = *font->impl_;
    im.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file skips the header read and fails through the same error as a bad one.
    const int offset = im.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(im.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&im.info, im.data.data(), offset))
        throw ContentError(nameForErrors, "", "not a TrueType or OpenType font");
    stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
    return font;
}

std::shared_ptr<Font> Font::get(Content& content, const std::string& path) {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    const std::string file = content.resolve(path).string();
    // If loading throws, the slot stays empty and the next call tries again. A loaded font is held
    // here until the process ends.
    auto& slot = cache[file];
    if (!slot) slot = loadFile(file, path);
    return slot;
}

float Font::ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->scale(size); }
float Font::descent(float size) const { return static_cast<float>(impl_->descent) * impl_->scale(size); }
float Font::lineGap(float size) const { return static_cast<float>(impl_->lineGap) * impl_->scale(size); }

int Font::glyphIndex(uint32_t codepoint) const {
    auto [it, added] = impl_->glyphs.try_emplace(codepoint, 0);
    if (added) it->second = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    return it->second;
}

float Font::advance(int glyph, float size) const {
    auto [it, added] = impl_->advances.try_emplace(glyph, 0);
    if (added) {
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, glyph, &it->second, &bearing);
    }
    return static_cast<float>(it->second) * impl_->scale(size);
}

float Font::kerning(int left, int right, float size) const {
    // The left glyph fills the high 32 bits and the right one the low, so (1, 2) and (2, 1) are
    // separate entries.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    auto [it, added] = impl_->kerns.try_emplace(key, 0);
    if (added) it->second = stbtt_GetGlyphKernAdvance(&impl_->info, left, right);
    return static_cast<float>(it->second) * impl_->scale(size);
}

Font::Atlas& Font::atlas(int pixelSize) {
    // Sizes beyond the limits share the atlas at the limit: 300 uses the one for 256.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = impl_->atlases[pixelSize];
    if (!slot) {
        slot = std::make_unique<Atlas>();
        slot->scale = impl_->scale(static_cast<float>(pixelSize));
        slot->image = std::make_shared<Image>();
        slot->image->channels = 1;
        slot->image->width = pixelSize <= 40 ? 256 : pixelSize <= 96 ? 512 : 1024;
        slot->image->height = slot->image->width / 2;
        slot->image->pixels.assign(static_cast<size_t>(slot->image->width) * slot->image->height, 0);
        slot->texture = TextureRegistry::instance().add(slot->image);
    }
    return *slot;
}

const BakedGlyph& Font::bake(int glyph, int pixelSize) {
    Atlas& a = atlas(pixelSize);
    // The entry is made before drawing, so a blank or unplaceable glyph is not tried again.
    // References into an unordered_map survive later insertions, so earlier results stay valid.
    auto [it, added] = a.glyphs.try_emplace(glyph);
    if (!added) return it->second;
    BakedGlyph& g = it->second;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, a.scale, a.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    g.offset = {x0, y0};
    if (w <= 0 || h <= 0) return g;

    Image& img = *a.image;
    if (w + 2 * kPadding > img.width) return g;  // cannot fit at all: drawn blank
    if (a.x + w + kPadding > img.width) {
        a.x = kPadding;
        a.y += a.rowHeight + kPadding;
        a.rowHeight = 0;
    }
    // Only the height doubles. The row stride stays the same, so pixels already baked keep their
    // positions.
    while (a.y + h + kPadding > img.height) {
        if (img.height * 2 > kMaxAtlasHeight) return g;  // atlas full: drawn blank
        img.height *= 2;
        img.pixels.resize(static_cast<size_t>(img.width) * img.height, 0);
    }
    // The stride is the atlas width, so each bitmap row lands directly below the last one.
    stbtt_MakeGlyphBitmap(&impl_->info, &img.pixels[static_cast<size_t>(a.y) * img.width + a.x], w, h, img.width, a.scale,
                          a.scale, glyph);
    g.atlasPosition = {a.x, a.y};
    g.size = {w, h};
    a.x += w + kPadding;
    a.rowHeight = std::max(a.rowHeight, h);
    ++img.version;
    return g;
}

uint32_t Font::atlasTexture(int pixelSize) { return atlas(pixelSize).texture; }

glm::ivec2 Font::atlasSize(int pixelSize) {
    const Image& img = *atlas(pixelSize).image;
    return {img.width, img.height};
}

}  // namespace eng

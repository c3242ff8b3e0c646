/*
 * Checks the path from a marked-up string to glyphs on screen in stages: parsing into coloured
 * runs, number formatting, line layout, glyph baking and the final draw list. The parser and
 * number tests call plain functions with no set-up, TextLayoutTest adds a world to load a font
 * from, and the TextLabel tests use a canvas. Layout expectations are computed from the font's own
 * metrics and not written as fixed glyph sizes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/content.h"
#include "engine/ui/font.h"
#include "engine/ui/markup.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::ColourRun;

// White is the base colour for text outside a tag. Red and green are exact values that a parsed
// tag must equal.
const glm::vec4 kWhite{1.f};
const glm::vec4 kGreen{0.f, 1.f, 0.f, 1.f};
const glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};

TEST(ColourMarkup, ParsesRunsAndShowsMalformedTagsAsText) {
    // Hex 80 is 128. Dividing by 255 here must give the very float the parser produces, since runs
    // are compared with ==.
    const glm::vec4 halfBlue{0.f, 0.f, 1.f, 128.f / 255.f};
    // A closing tag returns to the colour around it, so the nested case goes red, green, red,
    // white. The short form #f00 doubles each digit, and tag names ignore case. A tag that cannot
    // be read stays as text, along with its closing tag, and joins its neighbours in a single run.
    // A tag pair with nothing inside leaves no run.
    const struct {
        const char* text;
        std::vector<ColourRun> runs;
    } cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"", {}},
        {"10-><color=#00FF00FF>12</color>", {{"10->", kWhite}, {"12", kGreen}}},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d", {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kWhite}}},
        {"<color=#f00>r</color><COLOR=#0f0>g</Color>", {{"r", kRed}, {"g", kGreen}}},
        {"<color=#0000FF80>x</color>", {{"x", halfBlue}}},
        {"<color=\"#00ff00\">q</color>", {{"q", kGreen}}},
        {"<color=red>r</color>", {{"r", kRed}}},
        {"<color=#12345>bad</color>", {{"<color=#12345>bad</color>", kWhite}}},
        {"<color=#GGGGGG>x", {{"<color=#GGGGGG>x", kWhite}}},
        {"a</color>b", {{"a</color>b", kWhite}}},
        {"<b>bold</b> 1 < 2", {{"<b>bold</b> 1 < 2", kWhite}}},
        {"<color=#00FF00", {{"<color=#00FF00", kWhite}}},
        {"<color=#00FF00>open to the end", {{"open to the end", kGreen}}},
        {"<color=#00FF00></color>x", {{"x", kWhite}}},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::parseColourMarkup(c.text, kWhite), c.runs) << c.text;
}

TEST(ColourMarkup, BaseAlphaFadesTaggedRunsAndColoursRoundTrip) {
    auto runs = eng::parseColourMarkup("a<color=#00FF00>b</color>", {1.f, 1.f, 1.f, 0.5f});
    ASSERT_EQ(runs.size(), 2u);
    // The tag names no alpha, so the base alpha of 0.5 remains and a fading label takes its tagged
    // words with it.
    EXPECT_EQ(runs[1].colour, glm::vec4(0.f, 1.f, 0.f, 0.5f));

    EXPECT_EQ(eng::colourHex({0.f, 1.f, 0.f, 1.f}), "#00FF00FF");
    EXPECT_EQ(eng::colourMarkup("12", kGreen), "<color=#00FF00FF>12</color>");
    glm::vec4 back;
    ASSERT_TRUE(eng::parseMarkupColour(eng::colourHex({0.2f, 0.4f, 0.6f, 0.8f}), back));
    // Hex keeps 8 bits a channel, so a value comes back to within half a step of 1 / 255.
    EXPECT_NEAR(back.b, 0.6f, 0.5f / 255.f);
    // Two digits are not a colour, and neither is a name the parser does not know. back is not
    // read after these calls.
    EXPECT_FALSE(eng::parseMarkupColour("#12", back));
    EXPECT_FALSE(eng::parseMarkupColour("chartreuse", back));
}

TEST(NumberFormat, FormatsIntegersFixedAndGeneral) {
    EXPECT_EQ(eng::formatInt(1234567), "1234567");
    EXPECT_EQ(eng::formatInt(1234567, ","), "1,234,567");
    // The sign does not count as a digit: -1000 groups as 1 and 000.
    EXPECT_EQ(eng::formatInt(-1000, " "), "-1 000");
    EXPECT_EQ(eng::formatInt(999, ","), "999");
    EXPECT_EQ(eng::formatInt(0, ","), "0");

    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would
    // give 2 and -2. A value that rounds to zero loses its minus sign, so -0.04 gives 0.0.
    const struct {
        double value;
        int decimals;
        const char* sep;
        const char* text;
    } fixed[] = {
        {2.5, 0, "", "3"},        {-2.5, 0, "", "-3"},    {0.125, 2, "", "0.13"},  {1.0, 2, "", "1.00"},
        {-0.04, 1, "", "0.0"},    {0.05, 1, "", "0.1"},   {1234.5, 1, ",", "1,234.5"},
        {-1234567.891, 2, ",", "-1,234,567.89"},          {7, 0, ",", "7"},
    };
    for (const auto& f : fixed) EXPECT_EQ(eng::formatFixed(f.value, f.decimals, f.sep), f.text) << f.value;

    // At most seven significant digits are kept. 1234567 still fits, while 12345678 has eight and
    // becomes 1.234568E+07 with its last digit rounded up. Small values switch to an exponent
    // somewhere between 0.0001 and 0.00001.
    const struct {
        double value;
        const char* text;
    } general[] = {
        {10, "10"}, {12, "12"}, {2.5, "2.5"}, {0.0, "0"}, {-3.25, "-3.25"}, {1.f / 3.f, "0.3333333"},
        {1234567, "1234567"}, {12345678, "1.234568E+07"}, {0.0001, "0.0001"}, {0.00001, "1E-05"},
    };
    for (const auto& g : general) EXPECT_EQ(eng::formatGeneral(g.value), g.text) << g.value;
}

// font is declared after tw, so it is released first, while the world whose content it came from
// still exists.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { font = eng::Font::get(tw->content(), eng::Text::kDefaultFont); }
    eng::TextLayout lay(const char* text, eng::UiRect box, eng::TextAlignment align = eng::TextAlignment::UpperLeft,
                        bool wrap = true) {
        // The text goes through the markup parser, so tests may pass colour tags as well as plain
        // words.
        auto runs = eng::parseColourMarkup(text, kWhite);
        return eng::layoutText(*font, runs, box, eng::TextStyle{kSize, align, wrap, 1.f});
    }
    // Wrapping is off and the box is a million wide, so text without a newline is one line. The
    // text must give at least one line, as lines[0] is read without a check.
    float width(const char* text) { return lay(text, {{0, 0}, {1e6f, 100}}, eng::TextAlignment::UpperLeft, false).lines[0].width; }

    static constexpr float kSize = 40.f;
    testing_support::TestWorld tw;
    std::shared_ptr<eng::Font> font;
};

TEST_F(TextLayoutTest, WidthIsAdvancesPlusKerning) {
    const int a = font->glyphIndex('A'), v = font->glyphIndex('V');
    // Index 0 is the font's glyph for missing characters, and measuring that would say nothing
    // about A and V.
    ASSERT_NE(a, 0);
    const float expected = font->advance(a, kSize) + font->kerning(a, v, kSize) + font->advance(v, kSize);
    EXPECT_NEAR(width("AV"), expected, 1e-3f);
    EXPECT_NEAR(width("AV "), expected, 1e-3f) << "trailing spaces do not count";
    EXPECT_NEAR(width("A<color=#FF0000>V</color>"), expected, 1e-3f) << "kerning crosses colour runs";
    // Glyph sizes scale with the em size.
    EXPECT_NEAR(font->advance(a, 2 * kSize), 2 * font->advance(a, kSize), 1e-3f);
    EXPECT_GT(font->lineHeight(kSize), font->ascent(kSize));
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsTooLongForALine) {
    const float word = width("wave");
    // One and a half words wide: a second word does not fit, so each gets its own line.
    eng::UiRect box{{0, 0}, {word * 1.5f, 500}};
    auto l = lay("wave wave wave", box);
    ASSERT_EQ(l.lines.size(), 3u);
    // Each line measures exactly one word, so the space at the break is not counted.
    for (auto& line : l.lines) EXPECT_NEAR(line.width, word, 1e-3f);
    // Layout y grows upwards, so the first baseline is the larger one.
    EXPECT_NEAR(l.lines[0].baseline - l.lines[1].baseline, font->lineHeight(kSize), 1e-3f);
    // Three lines have two steps between them. The block adds the ascent above the first baseline
    // and the descent below the last, which is negative and therefore subtracted.
    EXPECT_NEAR(l.size.y, 2 * font->lineHeight(kSize) + font->ascent(kSize) - font->descent(kSize), 1e-3f);

    // A word longer than the box is split where it overflows.
    auto split = lay("wavewave", {{0, 0}, {word * 1.2f, 500}});
    ASSERT_EQ(split.lines.size(), 2u);
    EXPECT_LE(split.lines[0].width, word * 1.2f);
    // All eight letters remain: the split drops none and adds no hyphen.
    EXPECT_EQ(split.glyphs.size(), 8u);

    // Newlines always break; without wrap nothing else does.
    EXPECT_EQ(lay("wave\nwave", {{0, 0}, {1e6f, 500}}).lines.size(), 2u);
    EXPECT_EQ(lay("wave wave wave", box, eng::TextAlignment::UpperLeft, false).lines.size(), 1u);
}

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlockInTheBox) {
    // Position, then size: the right edge is 500, the top 350 and the centre (300, 200).
    const eng::UiRect box{{100, 50}, {400, 300}};
    const float w = width("Wave 3");
    const float ascent = font->ascent(kSize), descent = font->descent(kSize);
    // Upper rows hang the ascent from the top edge and lower rows rest the descent on the bottom
    // edge. The middle row centres the height ascent - descent around 200, then goes down by the
    // ascent to reach the baseline. The six rows between them use each horizontal and each
    // vertical position.
    const struct {
        eng::TextAlignment align;
        float left, baseline;
    } cases[] = {
        {eng::TextAlignment::UpperLeft, 100, 350 - ascent},
        {eng::TextAlignment::UpperCenter, 300 - w / 2, 350 - ascent},
        {eng::TextAlignment::UpperRight, 500 - w, 350 - ascent},
        {eng::TextAlignment::MiddleCenter, 300 - w / 2, 200 + (ascent - descent) / 2 - ascent},
        {eng::TextAlignment::LowerLeft, 100, 50 - descent},
        {eng::TextAlignment::LowerRight, 500 - w, 50 - descent},
    };
    for (const auto& c : cases) {
        auto l = lay("Wave 3", box, c.align);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.lines[0].left, c.left, 1e-3f) << static_cast<int>(c.align);
        EXPECT_NEAR(l.lines[0].baseline, c.baseline, 1e-3f) << static_cast<int>(c.align);
        EXPECT_NEAR(l.glyphs.front().pen.x, c.left, 1e-3f);
    }
    // Right alignment puts the last glyph's advance on the right edge.
    auto r = lay("Wave 3", box, eng::TextAlignment::UpperRight);
    const auto& last = r.glyphs.back();
    // The edge is measured with the pen and the advance, not with the drawn bitmap, whose width
    // can differ from the advance.
    EXPECT_NEAR(last.pen.x + font->advance(last.glyph, kSize), 500.f, 1e-3f);
}

TEST_F(TextLayoutTest, ShippedFontsLoadAndBake) {
    for (const char* path : {"fonts/Play-Regular.ttf", "fonts/Play-Bold.ttf", "fonts/BebasNeue-Regular.otf"}) {
        auto f = eng::Font::get(tw->content(), path);
        const int glyph = f->glyphIndex('W');
        ASSERT_NE(glyph, 0) << path;
        const eng::BakedGlyph& g = f->bake(glyph, 48);
        EXPECT_GT(g.size.x, 10) << path;
        EXPECT_GT(g.size.y, 10) << path;
        EXPECT_LT(g.offset.y, 0) << path << ": the bitmap rises above the baseline";
    }
    // This needs kDefaultFont to be the same file and the fixture to be holding it still: get()
    // then hands out the shared object and does not load it again.
    EXPECT_EQ(eng::Font::get(tw->content(), "fonts/Play-Regular.ttf").get(), font.get()) << "read once";
}

using TextLabel = UiFixture;

TEST_F(TextLabel, DrawsColouredGlyphsFromAOneChannelAtlas) {
    eng::Canvas& canvas = screenCanvas();
    auto& o = element("Label", &canvas.object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* label = o.addComponent<eng::Text>();
    label->fontSize = 30.f;
    label->text = "10-><color=#00FF00FF>12</color>";
    frame();

    const eng::DrawList2D* list = ui.drawListOf(canvas);
    ASSERT_NE(list, nullptr);
    // 10->12 has six glyphs; the tags take up none.
    ASSERT_EQ(list->vertices.size(), 6u * 4u) << "one quad per visible glyph";
    // Colour is stored in the vertices, so a change of colour needs no second command.
    ASSERT_EQ(list->commands.size(), 1u);
    auto atlas = eng::TextureRegistry::instance().get(list->commands[0].texture);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->channels, 1);
    EXPECT_EQ(list->vertices[0].colour, kWhite);
    // Quads 0 to 3 are the white 10-> and quads 4 and 5 the green 12.
    EXPECT_EQ(list->vertices[4 * 4].colour, kGreen);
    EXPECT_EQ(list->vertices[5 * 4].colour, kGreen);

    // The glyph coverage sampled at a quad's centre is ink, not an empty atlas cell.
    const auto& v = list->vertices;
    // Vertices 0 and 2 are opposite corners, so their mean is the middle of the quad in texture
    // coordinates. Multiplied by the atlas size it gives a texel.
    const glm::vec2 uv = (v[0].uv + v[2].uv) * 0.5f;
    const int x = static_cast<int>(uv.x * static_cast<float>(atlas->width));
    const int y = static_cast<int>(uv.y * static_cast<float>(atlas->height));
    // A 5 by 5 patch is summed so that one blank texel does not fail the test. With one channel, a
    // texel is the single entry at y * width + x. The middle must be at least 2 texels from the
    // atlas edge, or the patch would run outside.
    int ink = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) ink += atlas->pixels[static_cast<size_t>((y + dy) * atlas->width + x + dx)];
    EXPECT_GT(ink, 0);
    // The first line hangs from the top of the rectangle (list y grows downwards).
    EXPECT_GE(vertexBounds(*list, 0).min.y, 0.f);
    // 60 is twice the font size, loose enough not to depend on exact metrics.
    EXPECT_LT(vertexBounds(*list, 0).max.y, 60.f);
}

TEST_F(TextLabel, MissingFontIsAnErrorNamingThePath) {
    eng::Canvas& canvas = screenCanvas();
    auto& o = element("Label", &canvas.object(), {});
    auto* label = o.addComponent<eng::Text>();
    label->font = "fonts/Nope.ttf";
    label->text = "x";
    // fontFace() is called directly, so no frame is needed to reach the font. FAIL() leaves the
    // test by returning and not by throwing, so the catch below does not swallow it.
    try {
        label->fontFace();
        FAIL() << "expected a content error";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("fonts/Nope.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace ui_test

/*
 * Checks the geometry and texture coordinates that images put into a canvas's draw list. The first
 * tests use plain images and compare the bounds or total triangle area of partial fills. The
 * others write a small two-coloured PNG to a temporary content folder and check sprite rectangles,
 * native size, sliced borders and a missing picture. In all the drawing tests a change to an image
 * shows only after a frame has been stepped, so the list is read after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <stb_image_write.h>

#include "engine/core/error.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

using Images = UiFixture;

// Adds half the absolute cross product of two edges for each triangle, so winding does not matter.
// Overlapping triangles would count twice, which makes the area check catch overlaps as well as
// gaps.
float trianglesArea(const eng::DrawList2D& list) {
    float area = 0.f;
    // Testing i + 2 rather than subtracting from size() keeps an empty list from wrapping round to
    // a huge unsigned bound.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const glm::vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                        c = list.vertices[list.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// A 200x100 image with its top-left corner at list (100, 100).
struct FillCase {
    eng::UiImage::FillMethod method;
    int origin;
    float amount;
    Bounds expected;  // list coordinates
    glm::vec2 uvMin, uvMax;
};

TEST_F(Images, LinearFillsCutTheQuadAndItsTextureCoordinates) {
    eng::Canvas& canvas = screenCanvas();
    // Anchors and pivot sit at the canvas's top-left corner. Layout y grows up, so the offset
    // (100, -100) moves the bar right and down.
    auto& bar = image("Bar", &canvas.object(), {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {100, -100}});
    bar.type = eng::UiImage::Type::Filled;
    using M = eng::UiImage::FillMethod;
    // Origin 0 fills from the left or the bottom, and 1 from the opposite side. A quarter of 200
    // from the right covers x 250 to 300 and u 0.75 to 1, so the texture is cut and not squeezed.
    // List y and v both grow downwards.
    const FillCase cases[] = {
        {M::Horizontal, 0, 0.25f, {{100, 100}, {150, 200}}, {0, 0}, {0.25f, 1}},
        {M::Horizontal, 1, 0.25f, {{250, 100}, {300, 200}}, {0.75f, 0}, {1, 1}},
        {M::Vertical, 0, 0.5f, {{100, 150}, {300, 200}}, {0, 0.5f}, {1, 1}},
        {M::Vertical, 1, 0.5f, {{100, 100}, {300, 150}}, {0, 0}, {1, 0.5f}},
        {M::Horizontal, 0, 1.f, {{100, 100}, {300, 200}}, {0, 0}, {1, 1}},
    };
    for (const FillCase& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.setFillAmount(c.amount);
        frame();
        const eng::DrawList2D& list = *ui.drawListOf(canvas);
        // Must stop the test on failure, because the bounds below are read from these vertices.
        ASSERT_EQ(list.vertices.size(), 4u);
        Bounds b = vertexBounds(list, 0);
        EXPECT_EQ(b.min, c.expected.min) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_EQ(b.max, c.expected.max) << static_cast<int>(c.method) << " " << c.origin;
        // Starts inside out, so the first vertex replaces both limits.
        glm::vec2 uvMin{1e9f}, uvMax{-1e9f};
        for (auto& v : list.vertices) uvMin = glm::min(uvMin, v.uv), uvMax = glm::max(uvMax, v.uv);
        EXPECT_EQ(uvMin, c.uvMin);
        EXPECT_EQ(uvMax, c.uvMax);
    }
    // An empty fill emits no vertices at all, not a quad of zero width, and an amount above the
    // range is held at 1.
    bar.setFillAmount(0.f);
    frame();
    EXPECT_TRUE(ui.drawListOf(canvas)->vertices.empty());
    bar.setFillAmount(3.f);
    EXPECT_EQ(bar.fillAmount(), 1.f);
}

TEST_F(Images, RadialFillSweepsItsShareOfTheArea) {
    eng::Canvas& canvas = screenCanvas();
    // A 100x100 square centred at list (640, 360).
    auto& dial = image("Dial", &canvas.object(), {});
    dial.type = eng::UiImage::Type::Filled;
    dial.fillMethod = eng::UiImage::FillMethod::Radial360;
    dial.fillOrigin = 2;  // top
    // The shares include an eighth and seven eighths, which end inside a quarter and not on its
    // edge. For 0.125 the area should be 1250 of the square's 10000.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.875f, 1.f}) {
        dial.setFillAmount(amount);
        frame();
        EXPECT_NEAR(trianglesArea(*ui.drawListOf(canvas)), amount * 100.f * 100.f, 1.f) << amount;
    }
    // A quarter from the top, clockwise, is the top-right quarter (list y grows down).
    dial.setFillAmount(0.25f);
    frame();
    for (auto& v : ui.drawListOf(canvas)->vertices) {
        EXPECT_GE(v.position.x, 640.f - 1e-3f);
        EXPECT_LE(v.position.y, 360.f + 1e-3f);
    }
    // Turning the other way from the top keeps the quarter on the left of the centre line.
    dial.fillClockwise = false;
    frame();
    for (auto& v : ui.drawListOf(canvas)->vertices) EXPECT_LE(v.position.x, 640.f + 1e-3f);
}

class SpriteImages : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(content.path() / "ui");
        // 8x4 pixels: the left half red, the right half blue.
        std::vector<unsigned char> px(8 * 4 * 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // Four bytes per pixel in rows of eight. Green is never written and keeps the zero
                // the vector was filled with.
                unsigned char* p = &px[static_cast<size_t>((y * 8 + x) * 4)];
                p[0] = x < 4 ? 255 : 0;
                p[2] = x < 4 ? 0 : 255;
                p[3] = 255;
            }
        // Written before the world opens the folder. A failed ASSERT returns from SetUp, and the
        // test body is then not run with null pointers.
        ASSERT_TRUE(stbi_write_png((content.path() / "ui/bar.png").c_str(), 8, 4, 4, px.data(), 8 * 4));
        tw = std::make_unique<testing_support::TestWorld>(1, content.path());
        ui = tw->world->module<eng::UiModule>();
        scene = &(*tw)->createScene("sprites");
        canvasObject = scene->createObject("Canvas");
        canvas = canvasObject->addComponent<eng::Canvas>();
        canvas->referenceResolution = {1280, 720};
    }
    eng::UiImage& makeImage(const eng::RectSetup& setup) {
        return *eng::createUiObject(*scene, "Image", canvasObject, setup).addComponent<eng::UiImage>();
    }

    // Declared before `tw` so that it is destroyed after it: the folder outlives the world that
    // reads from it. The raw pointers below belong to that world.
    testing_support::TempDir content;
    std::unique_ptr<testing_support::TestWorld> tw;
    eng::UiModule* ui = nullptr;
    eng::Scene* scene = nullptr;
    eng::Object* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;
};

TEST_F(SpriteImages, SpriteRectSetsTextureCoordinatesAndNativeSize) {
    eng::UiImage& img = makeImage({});
    // The rectangle starts at pixel x = 4 and is 4 by 4, so the native size must be 4 by 4 and not
    // the picture's 8 by 4.
    img.setSprite({"ui/bar.png", {4, 0, 4, 4}, {0, 0, 0, 0}});
    img.setNativeSize();
    EXPECT_EQ(img.rectTransform()->rect().size, glm::vec2(4, 4));
    (*tw)->step(1.f / 60.f);

    const eng::DrawList2D& list = *ui->drawListOf(*canvas);
    ASSERT_EQ(list.commands.size(), 1u);
    auto texture = eng::TextureRegistry::instance().get(list.commands[0].texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->channels, 4);
    EXPECT_EQ(texture->width, 8);
    // The sprite is the right (blue) half: u from 0.5 to 1; the top-left vertex samples the first row.
    EXPECT_EQ(list.vertices[3].uv, glm::vec2(0.5f, 0.f));
    EXPECT_EQ(list.vertices[1].uv, glm::vec2(1.f, 1.f));
    // Row 0, column 6 lies in the right half; adding 2 to the texel's offset picks its blue byte.
    const size_t texel = static_cast<size_t>((0 * 8 + 6) * 4);
    EXPECT_EQ(texture->pixels[texel + 2], 255) << "blue where the sprite samples";

    // The whole picture's native size.
    img.setSprite({"ui/bar.png", {0, 0, 0, 0}, {0, 0, 0, 0}});
    img.setNativeSize();
    EXPECT_EQ(img.rectTransform()->rect().size, glm::vec2(8, 4));
}

TEST_F(SpriteImages, SlicedImagesKeepTheirBorders) {
    eng::UiImage& img = makeImage({{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {0, 0}});
    img.setSprite({"ui/bar.png", {0, 0, 0, 0}, {2, 1, 2, 1}});
    img.type = eng::UiImage::Type::Sliced;
    (*tw)->step(1.f / 60.f);
    const eng::DrawList2D& list = *ui->drawListOf(*canvas);
    // Three columns by three rows, each cell with four vertices of its own.
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    // Bottom-left cell: 2x1 units, the picture's bottom-left 2x1 pixels.
    Bounds corner = vertexBounds(list, 0);
    EXPECT_EQ(corner.max - corner.min, glm::vec2(2, 1));
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0.f, 1.f));
    // Two of 8 pixels across is u = 0.25, and one of 4 up from the bottom is v = 0.75.
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(0.25f, 0.75f));
    // The centre cell stretches.
    Bounds centre = vertexBounds(list, 4 * 4);
    // The borders keep their size, so the centre takes what is left: 100 - 2 - 2 = 96 by 40 - 1 -
    // 1 = 38.
    EXPECT_EQ(centre.max - centre.min, glm::vec2(96, 38));
}

TEST_F(SpriteImages, MissingPictureIsAContentErrorNamingIt) {
    eng::UiImage& img = makeImage({});
    try {
        // The error must come from setSprite itself; no frame is stepped here.
        img.setSprite({"ui/none.png", {}, {}});
        FAIL() << "expected a content error";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("ui/none.png"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace ui_test

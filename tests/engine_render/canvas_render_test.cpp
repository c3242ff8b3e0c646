// 2D draw lists from the UI: screen lists in framebuffer pixels, world lists through the camera.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/draw_list_2d.h"
#include "tests/engine_render/render_fixture.h"

namespace render_test {
namespace {

const glm::vec4 kGreen{0, 1, 0, 1};

bool isGreen(glm::ivec4 p) { return p.g > 240 && p.r < 15 && p.b < 15; }

TEST_F(RenderTest, AScreenQuadCoversExactlyItsRect) {
    eng::DrawList2D list;
    list.addQuad({40, 30}, {120, 90}, {0, 0}, {1, 1}, kGreen);
    renderer->submit2D(list);
    drawFrame();
    // Inside corners, and the pixel rows and columns just outside.
    for (auto [x, y] : {std::pair{40, 30}, {119, 30}, {40, 89}, {119, 89}, {80, 60}})
        EXPECT_TRUE(isGreen(pixel(x, y))) << x << "," << y;
    for (auto [x, y] : {std::pair{39, 60}, {120, 60}, {80, 29}, {80, 90}})
        EXPECT_FALSE(isGreen(pixel(x, y))) << x << "," << y;

    drawFrame();
    EXPECT_FALSE(isGreen(pixel(80, 60))) << "lists are drawn once, in the frame they were submitted for";
}

TEST_F(RenderTest, ClipRectsCutCommandsAndSortOrderLayersLists) {
    eng::DrawList2D top, bottom;
    top.sortOrder = 2;
    top.addQuad({0, 0}, {100, 100}, {0, 0}, {1, 1}, {1, 0, 0, 1});
    bottom.sortOrder = 1;
    bottom.addQuad({50, 0}, {200, 100}, {0, 0}, {1, 1}, kGreen);
    bottom.addQuad({0, 150}, {200, 200}, {0, 0}, {1, 1}, kGreen, 0, {0, 150, 60, 50});
    renderer->submit2D(top);  // submitted first, drawn last
    renderer->submit2D(bottom);
    drawFrame();
    EXPECT_EQ(pixel(75, 50), glm::ivec4(255, 0, 0, 255)) << "the higher sort order covers the lower one";
    EXPECT_TRUE(isGreen(pixel(150, 50)));
    EXPECT_TRUE(isGreen(pixel(59, 175)));
    EXPECT_FALSE(isGreen(pixel(60, 175))) << "clipped away";
}

TEST_F(RenderTest, RegistryTexturesAreSampledAndCoverageImagesDrawWhite) {
    auto rgbaImage = std::make_shared<eng::Image>();
    rgbaImage->width = 2;
    rgbaImage->height = 1;
    rgbaImage->pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    auto coverage = std::make_shared<eng::Image>();
    coverage->width = coverage->height = 1;
    coverage->channels = 1;
    coverage->pixels = {128};
    const uint32_t rgbaId = eng::TextureRegistry::instance().add(rgbaImage);
    const uint32_t coverageId = eng::TextureRegistry::instance().add(coverage);

    eng::DrawList2D list;
    // The image's left texel across the left quad, its right texel across the right one.
    list.addQuad({0, 0}, {50, 50}, {0.25f, 0.5f}, {0.25f, 0.5f}, glm::vec4(1), rgbaId);
    list.addQuad({60, 0}, {110, 50}, {0.75f, 0.5f}, {0.75f, 0.5f}, glm::vec4(1), rgbaId);
    list.addQuad({120, 0}, {170, 50}, {0.5f, 0.5f}, {0.5f, 0.5f}, glm::vec4(1), coverageId);
    renderer->submit2D(list);
    drawFrame();
    EXPECT_EQ(pixel(25, 25), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(85, 25), glm::ivec4(0, 0, 255, 255));
    const glm::ivec4 half = pixel(145, 25);  // white at half coverage over black
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(half.r, half.g);
    EXPECT_EQ(half.g, half.b);

    // A new version of the image is uploaded again.
    rgbaImage->pixels = {0, 255, 0, 255, 0, 255, 0, 255};
    ++rgbaImage->version;
    renderer->submit2D(list);
    drawFrame();
    EXPECT_TRUE(isGreen(pixel(25, 25)));
}

TEST_F(RenderTest, WorldListsDrawFromBothSidesThroughTheCamera) {
    eng::DrawList2D bar;
    bar.worldSpace = true;
    // One list unit is 1 cm; the bar is 2 m wide, centred on the origin.
    bar.transform = glm::scale(glm::mat4(1.f), glm::vec3(0.01f, -0.01f, 0.01f));
    bar.addQuad({-100, -20}, {100, 20}, {0, 0}, {1, 1}, kGreen);
    for (float side : {-1.f, 1.f}) {
        scene = &tw.scene(side < 0 ? "front" : "back");
        addCamera({0, 0, 5 * side}, {0, 0, 0});
        renderer->submit2D(bar);
        drawFrame();
        EXPECT_TRUE(isGreen(pixelAt({0.8f, 0, 0}))) << "seen from z = " << 5 * side;
        EXPECT_FALSE(isGreen(pixelAt({0, 0.4f, 0})));
    }
}

}  // namespace
}  // namespace render_test

// A resolution scale below 1: the 3D scene is drawn smaller and stretched over the whole
// framebuffer, while the screen lists stay sharp at full resolution.
#include <gtest/gtest.h>

#include "engine/render/draw_list_2d.h"
#include "tests/engine_render/render_fixture.h"

namespace render_test {
namespace {

class ResolutionScale : public RenderTest {
protected:
    // A grey box face-on in the middle of a black frame, lit evenly, and a green screen quad.
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addCamera({0, 0, -10}, {0, 0, 0});
        addMesh("box", {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, glm::vec3(3.f));
    }
    void drawWithQuad() {
        eng::DrawList2D list;
        list.addQuad({20, 30}, {60, 90}, {0, 0}, {1, 1}, {0, 1, 0, 1});
        renderer->submit2D(list);
        drawFrame();
    }
    // Pixels of the row through the box's middle that are neither the background nor the box:
    // the blend of a stretched edge.
    int blendedPixelsAcrossTheBox() const {
        const float box = luminance(pixel(width / 2, height / 2));
        EXPECT_GT(box, 40.f) << "the box is lit";
        int blended = 0;
        for (int x = 0; x < width; ++x) {
            const float l = luminance(pixel(x, height / 2));
            blended += l > 3.f && std::abs(l - box) > 3.f;
        }
        return blended;
    }
    bool sharpQuadEdge() const {
        const glm::ivec4 inside = pixel(20, 60), outside = pixel(19, 60);
        return inside.g == 255 && inside.r == 0 && outside.g == 0;
    }
};

TEST_F(ResolutionScale, AtFullSizeTheSceneFillsTheFramebufferWithHardEdges) {
    drawWithQuad();
    EXPECT_EQ(renderer->sceneSize(), glm::ivec2(320, 240));
    EXPECT_EQ(blendedPixelsAcrossTheBox(), 0);
    EXPECT_TRUE(sharpQuadEdge());
}

TEST_F(ResolutionScale, AtHalfTheSceneComesFromAQuarterSizedTargetStretchedOverTheWholeFrame) {
    renderer->settings().resolutionScale = 0.5f;
    drawWithQuad();
    EXPECT_EQ(renderer->sceneSize(), glm::ivec2(160, 120));
    EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(320, 240)) << "the frame keeps the framebuffer's size";
    EXPECT_GE(blendedPixelsAcrossTheBox(), 2) << "each edge of the box is blurred by the linear stretch";
    EXPECT_LT(luminance(pixel(2, 2)), 3.f) << "the corners hold the stretched background";
    EXPECT_LT(luminance(pixel(317, 237)), 3.f);
    EXPECT_TRUE(sharpQuadEdge()) << "the screen lists are drawn after the stretch, at full resolution";
}

TEST_F(ResolutionScale, TheTargetFollowsAResizeAndTheScale) {
    renderer->settings().resolutionScale = 0.75f;
    drawFrame();
    EXPECT_EQ(renderer->sceneSize(), glm::ivec2(240, 180));
    ASSERT_TRUE(platform->setFramebufferSize({200, 100}));
    drawFrame();
    EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(200, 100));
    EXPECT_EQ(renderer->sceneSize(), glm::ivec2(150, 75));
    EXPECT_GT(luminance(pixel(100, 50)), 40.f) << "the box is still drawn in the middle";
    renderer->settings().resolutionScale = 0.1f;  // below the lowest share the renderer takes
    drawFrame();
    EXPECT_EQ(renderer->sceneSize(), glm::ivec2(50, 25));
    renderer->settings().resolutionScale = 1.f;
    drawFrame();
    EXPECT_EQ(renderer->sceneSize(), glm::ivec2(200, 100));
}

}  // namespace
}  // namespace render_test

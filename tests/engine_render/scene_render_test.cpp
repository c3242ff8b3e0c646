// The 3D scene as drawn: placement through the camera, per-object colour, light and shadow,
// instancing, effects.
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/core/scene.h"
#include "engine/render/billboard.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "tests/engine_render/render_fixture.h"

namespace render_test {
namespace {

using eng::Object;

TEST_F(RenderTest, BoxesAppearWhereTheCameraLooksWithPlusXToTheRightAndYUp) {
    addCamera({0, 0, -6}, {0, 0, 0});
    addSun({0, 0, 1});  // from behind the camera, so the faces we see are fully lit
    addMesh("box", {1.8f, 0, 0}, {1, 0, 0, 1});
    addMesh("box", {-1.8f, 0, 0}, {0, 0, 1, 1});
    addMesh("box", {0, 1.5f, 0}, {0, 1, 0, 1}, glm::vec3(0.8f));
    drawFrame();

    // width and height are filled in by the captured frame, so the projection has to come after
    // drawFrame. Screen y grows downward: in the 320x240 frame the red box must land right of x =
    // 192 and the green one above y = 96.
    const glm::vec3 red = camera->worldToScreenPoint({1.8f, 0, 0}, {width, height});
    const glm::vec3 green = camera->worldToScreenPoint({0, 1.5f, 0}, {width, height});
    EXPECT_GT(red.x, width * 0.6f);
    EXPECT_LT(green.y, height * 0.4f);

    // The samples lie on the faces nearest the camera, at z = -0.5 for the unit boxes and -0.4 for
    // the one scaled to 0.8. Perspective would put the box centres at slightly different pixels.
    const glm::ivec4 r = pixelAt({1.8f, 0, -0.5f}), b = pixelAt({-1.8f, 0, -0.5f}), g = pixelAt({0, 1.5f, -0.4f});
    EXPECT_GE(r.r, 235);
    EXPECT_LE(r.g + r.b, 30);
    EXPECT_GE(b.b, 235);
    EXPECT_LE(b.r + b.g, 30);
    EXPECT_GE(g.g, 235);
    EXPECT_LE(g.r + g.b, 30);
    EXPECT_EQ(pixelAt({0, -1.5f, 0}), glm::ivec4(0, 0, 0, 255)) << "nothing is drawn below the boxes";
}

TEST_F(RenderTest, ColourSetOnOneObjectLeavesTheOthersOfItsBatchAlone) {
    addCamera({0, 0, -6}, {0, 0, 0});
    addSun({0, 0, 1});
    std::vector<eng::MeshRenderer*> spheres;
    for (int i = 0; i < 3; ++i) spheres.push_back(addMesh("sphere", {(i - 1) * 1.5f, 0, 0}, {1, 1, 1, 1}));
    drawFrame();
    // The count is taken with three white spheres on screen, as the baseline for the same three
    // after one changes colour.
    const int drawCallsBefore = renderer->frameStats().drawCalls;

    spheres[1]->setColour({1, 0.5f, 0, 1});
    drawFrame();
    for (int i = 0; i < 3; ++i) {
        const glm::ivec4 p = pixelAt({(i - 1) * 1.5f, 0, -0.5f});
        if (i == 1) {
            EXPECT_GE(p.r, 235);
            // Under full light the colour reads back unchanged, so a green of 0.5 gives 0.5 * 255,
            // about 128.
            EXPECT_NEAR(p.g, 128, 12);
            EXPECT_LE(p.b, 15);
        } else {
            EXPECT_GE(p.r, 235) << "sphere " << i;
            EXPECT_GE(p.g, 235) << "sphere " << i;
            EXPECT_GE(p.b, 235) << "sphere " << i;
        }
    }
    EXPECT_EQ(renderer->frameStats().drawCalls, drawCallsBefore) << "a colour change must not split the batch";
}

TEST_F(RenderTest, ALitSphereIsBrighterOnItsLitSide) {
    addCamera({0, 0, -4}, {0, 0, 0});
    addSun({1, 0, 0});  // travels toward +X: the sphere's -X side (screen left) faces it
    addMesh("sphere", {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, glm::vec3(2.f));
    drawFrame();
    // The two samples mirror each other in x, so only the light can make them differ. They lie
    // just inside the sphere of radius 1: sqrt(0.49 + 0.36) is about 0.92.
    const float lit = luminance(pixelAt({-0.7f, 0, -0.6f}));
    const float dark = luminance(pixelAt({0.7f, 0, -0.6f}));
    EXPECT_GT(lit, dark + 60.f) << "lit " << lit << ", dark " << dark;
    EXPECT_GT(dark, 40.f) << "the dark side keeps its ambient light";
}

TEST_F(RenderTest, ABoxCastsAShadowOnTheFloorAlongTheLight) {
    addCamera({0, 14, 0}, {0, 0, 0});
    // Down and toward +Z: the shadow of a box at height 2 falls about 1.2 m toward +Z.
    addSun(glm::vec3(0, -std::sin(glm::radians(60.f)), std::cos(glm::radians(60.f))), true);
    addMesh("plane", {0, 0, 0}, {0.9f, 0.9f, 0.9f, 1}, glm::vec3(20, 1, 20));
    addMesh("box", {0, 2, 0}, {1, 1, 1, 1});
    drawFrame();
    // The light moves 0.58 m along Z for each metre it falls, so the box, from 1.5 to 2.5 m up,
    // shades the floor from about z = 0.37 to 1.94. From 14 m up the box itself hides the floor
    // only to about 0.61 (0.5 * 14 / 11.5), so this pixel shows floor and not the box.
    const float shadowed = luminance(pixelAt({0, 0, 1.2f}));
    const float open = luminance(pixelAt({3, 0, 1.2f}));
    const float before = luminance(pixelAt({0, 0, -1.2f}));  // on the side the light comes from
    EXPECT_LT(shadowed, open - 40.f) << "shadowed " << shadowed << ", open floor " << open;
    EXPECT_NEAR(before, open, 6.f);

    // Without shadows the floor below is lit like the rest.
    renderer->directionalLights().last()->shadows = false;
    drawFrame();
    // The box is still there and `open` comes from the earlier frame, so a match means that only
    // the shadow went away.
    EXPECT_NEAR(luminance(pixelAt({0, 0, 1.2f})), open, 6.f);
}

// A floor box seen as in the arena (from 12 m up, 48 degrees down, the sun at an angle), with
// nothing on it: wherever the shadow map's box ends, near or far, no pixel of the floor is darker
// than the rest, for shadow ranges that end beyond the view and inside it.
TEST_F(RenderTest, AnEmptyFloorIsEvenlyLitInsideAndOutsideTheShadowRange) {
    addCamera({0, 12, -10}, glm::vec3(0, 12, -10) + glm::vec3(0, -0.743f, 0.669f));
    eng::DirectionalLight* sun = addSun({0.353f, -0.788f, 0.504f}, true);
    // Centred at -0.5 and 1 m thick, the box has its top face at y = 0 and reaches 16 m from the
    // origin along X and Z.
    addMesh("box", {0, -0.5f, 0}, {0.56f, 0.51f, 0.45f, 1}, glm::vec3(32, 1, 32));
    // The middle of the view meets the floor about 16 m from the camera (12 / 0.743). A range of
    // 45 ends well beyond that point, while 12 and 4 end short of it.
    for (float shadowDistance : {45.f, 12.f, 4.f}) {
        SCOPED_TRACE("shadow distance " + std::to_string(shadowDistance));
        sun->shadowDistance = shadowDistance;
        drawFrame();
        const float middle = luminance(pixel(width / 2, height / 2));
        float darkest = 255.f, brightest = 0.f;
        // Every third row and fifth column gives 80 * 64 = 5120 samples, close enough together to
        // catch a band or patch of false shadow without reading the whole frame.
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; x += 5) {
                const glm::ivec4 p = pixel(x, y);
                if (p == glm::ivec4(0, 0, 0, 255)) continue;  // beyond the floor's end
                darkest = std::min(darkest, luminance(p));
                brightest = std::max(brightest, luminance(p));
            }
        EXPECT_GT(darkest, middle - 3.f) << "the darkest floor pixel against the middle of the view";
        EXPECT_LT(brightest, middle + 3.f);
    }
}

TEST_F(RenderTest, PointLightsBrightenTheFloorAroundThemAndFollowTheirIntensity) {
    addCamera({0, 10, 0}, {0, 0, 0});
    addMesh("plane", {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, glm::vec3(20, 1, 20));
    Object* glow = scene->createObject("Glow");
    glow->transform().setPosition({2, 0.5f, 0});
    auto* light = glow->addComponent<eng::PointLight>();
    light->setColour({1, 0, 0});
    light->setIntensity(2.f);
    light->setRange(3.f);
    drawFrame();
    // The far point is about 4.03 m from the light, outside its range of 3, so it serves as the
    // floor's unlit level. It is used again below, once the intensity is 0.
    const glm::ivec4 near = pixelAt({2, 0, 0}), far = pixelAt({-2, 0, 0});
    EXPECT_GT(near.r, far.r + 60);
    EXPECT_NEAR(near.b, far.b, 2) << "a red light adds no blue";

    light->setIntensity(0.f);
    drawFrame();
    EXPECT_NEAR(pixelAt({2, 0, 0}).r, far.r, 3);
}

TEST_F(RenderTest, MeshSwapChangesTheShapeDrawn) {
    addCamera({0, 0, -5}, {0, 0, 0});
    addSun({0, 0, 1});
    auto* m = addMesh("box", {0, 0, 0}, {1, 1, 1, 1}, glm::vec3(2.f));
    drawFrame();
    // A box's corner is filled; a sphere of the same size leaves it empty.
    const glm::vec3 corner(-0.9f, 0.9f, -1.f);
    // The point is 1.27 from the view axis on the box's front face, inside the box's half width of
    // 1 in x and y but outside the outline of a sphere of radius 1.
    EXPECT_GT(luminance(pixelAt(corner)), 200.f);
    m->setMesh("sphere");
    drawFrame();
    EXPECT_EQ(pixelAt(corner), glm::ivec4(0, 0, 0, 255));
    EXPECT_GT(luminance(pixelAt({0, 0, -1.f})), 200.f);
}

TEST_F(RenderTest, InstancingKeepsDrawCallsFlatAsCharactersMultiply) {
    addCamera({0, 40, -30}, {0, 0, 0});
    addSun(glm::vec3(0.3f, -1.f, 0.4f), true);
    // One character is eight parts made from five different meshes, and the parts differ in colour
    // and scale. Neither those differences nor the number of characters may add draw calls.
    auto character = [&](glm::vec3 at) {
        addMesh("capsule", at + glm::vec3(0, 1, 0), {0.3f, 0.5f, 0.9f, 1}, glm::vec3(0.6f, 0.5f, 0.6f));
        addMesh("sphere", at + glm::vec3(0, 1.8f, 0), {0.9f, 0.8f, 0.7f, 1}, glm::vec3(0.5f));
        addMesh("box", at + glm::vec3(0.35f, 1, 0), {0.3f, 0.3f, 0.3f, 1}, glm::vec3(0.15f, 0.6f, 0.15f));
        addMesh("box", at + glm::vec3(-0.35f, 1, 0), {0.3f, 0.3f, 0.3f, 1}, glm::vec3(0.15f, 0.6f, 0.15f));
        addMesh("cylinder", at + glm::vec3(0.15f, 0.3f, 0), {0.2f, 0.2f, 0.2f, 1}, glm::vec3(0.2f, 0.3f, 0.2f));
        addMesh("cylinder", at + glm::vec3(-0.15f, 0.3f, 0), {0.2f, 0.2f, 0.2f, 1}, glm::vec3(0.2f, 0.3f, 0.2f));
        addMesh("cone", at + glm::vec3(0, 2.2f, 0), {0.8f, 0.2f, 0.2f, 1}, glm::vec3(0.4f));
        addMesh("box", at + glm::vec3(0.5f, 1.2f, 0.3f), {0.8f, 0.8f, 0.9f, 1}, glm::vec3(0.08f, 0.08f, 1.f));
    };
    character({0, 0, 0});
    drawFrame();
    // The stats are copied, not held by reference, so drawing the crowd cannot change the
    // baseline.
    const eng::FrameStats one = renderer->frameStats();
    // The first character stays at the origin and 59 more fill a grid ten wide: i = 1 stands at
    // (-7, 0, -5) and i = 59 at (9, 0, 5). That makes the 60 used in the instance check.
    for (int i = 1; i < 60; ++i) character({float(i % 10) * 2.f - 9.f, 0, float(i / 10) * 2.f - 5.f});
    drawFrame();
    const eng::FrameStats many = renderer->frameStats();
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    EXPECT_EQ(many.instances, 60 * one.instances) << "every part is still drawn";
    EXPECT_GT(many.triangles, 50 * one.triangles);
}

TEST_F(RenderTest, SeeThroughMeshesBlendWithWhatIsBehind) {
    addCamera({0, 0, -5}, {0, 0, 0});
    addSun({0, 0, 1});
    addMesh("box", {0, 0, 2}, {0, 0, 1, 1}, glm::vec3(4, 4, 0.2f));
    addMesh("box", {0, 0, 0}, {1, 0, 0, 0.5f});
    drawFrame();
    const glm::ivec4 p = pixelAt({0, 0, -0.5f});
    // One layer of half-transparent red over blue gives about 128 of both. If the far side of the
    // red box blended in as well at the same brightness, the result would be nearer 191 red and 64
    // blue.
    EXPECT_NEAR(p.r, 128, 14);
    EXPECT_NEAR(p.b, 128, 14);
}

TEST_F(RenderTest, EffectsDrawOverTheSceneWithTheirBlending) {
    addCamera({0, 0, -6}, {0, 0, 0}, {0.2f, 0.2f, 0.2f, 1});
    Object* fx = scene->createObject("Burst");
    auto* ps = fx->addComponent<eng::ParticleSystem>();
    // Automatic playing is turned off so that the settings below are in place before play() starts
    // the burst. With no speed, a constant size and a lifetime of 5, the particles still overlap
    // at the origin when the frame is read.
    ps->playOnAwake = false;
    ps->bursts = {{0.f, 200}};
    ps->startSpeed = {0.f, 0.f};
    ps->shapeRadius = 0.2f;
    ps->startSize = {1.f, 1.f};
    ps->sizeOverLifetime = {1.f, 1.f};
    ps->startColour = ps->endColour = {1, 0.6f, 0.1f, 1};
    ps->lifetime = {5.f, 5.f};
    ps->blending = eng::BlendMode::Additive;
    ps->play();

    Object* arc = scene->createObject("Arc");
    auto* line = arc->addComponent<eng::LineRenderer>();
    // The line covers y from -1.7 to -1.3 and the marker 1.2 to 2.0, both clear of the burst
    // around the origin, so each effect can be sampled alone.
    line->setPoints({{-3, -1.5f, 0}, {3, -1.5f, 0}});
    line->startWidth = line->endWidth = 0.4f;
    line->startColour = line->endColour = {0, 1, 0, 1};

    Object* marker = scene->createObject("Marker");
    marker->transform().setPosition({0, 1.6f, 0});
    auto* b = marker->addComponent<eng::Billboard>();
    b->shape = eng::SpriteShape::Square;
    b->setColour({0, 0, 1, 1});
    b->size = {0.8f, 0.8f};
    drawFrame();

    const glm::ivec4 burst = pixelAt({0, 0, 0});
    EXPECT_GE(burst.r, 250) << "overlapping additive particles saturate";
    EXPECT_GT(burst.g, 120);
    const glm::ivec4 onLine = pixelAt({2, -1.5f, 0});
    EXPECT_GE(onLine.g, 200);
    // The grey background alone has a red of 51 (0.2 * 255), which this limit leaves room for. The
    // marker's limit below is tighter: red and green together must stay under 20, so the square
    // has to cover the grey.
    EXPECT_LE(onLine.r, 70);
    const glm::ivec4 onMarker = pixelAt({0, 1.6f, 0});
    EXPECT_GE(onMarker.b, 240);
    EXPECT_LE(onMarker.r + onMarker.g, 20);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// A content folder of its own with one 2x2 PNG: red, green / blue, white.
class TexturedRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before the platform and renderer are used.
        if (IsSkipped() || HasFatalFailure()) return;
        std::filesystem::create_directories(content.path() / "textures");
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        // The last argument is the row stride in bytes: 2 pixels of 4 channels. The files are
        // written before the world that reads them is made.
        ASSERT_TRUE(stbi_write_png((content.path() / "textures/check.png").string().c_str(), 2, 2, 4, pixels, 8));
        std::ofstream((content.path() / "textures/broken.png").string()) << "not a png";
        // The base world's renderer lets go of the platform before the second world's renderer
        // attaches to it. From here on `renderer` and `scene` point into the new world, so the
        // inherited helpers build there.
        renderer->detach();
        world = std::make_unique<testing_support::TestWorld>(1, content.path());
        renderer = (*world)->module<eng::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->attach(platform, &error)) << error;
        // These settings belong to the new renderer, so they are set here again to keep texture
        // colours exact.
        renderer->settings().vignette = 0.f;
        renderer->settings().fogEnd = 0.f;
        renderer->settings().rimStrength = 0.f;
        scene = &world->scene();
    }
    // Members are destroyed in reverse order, so `world` goes before the folder it was given. Keep
    // `content` declared first.
    testing_support::TempDir content;
    std::unique_ptr<testing_support::TestWorld> world;
};

TEST_F(TexturedRenderTest, MeshTexturesComeFromContentPngsAndBadOnesAreReportedByName) {
    addCamera({0, 0, -3}, {0, 0, 0});
    addSun({0, 0, 1});
    auto* quad = addMesh("quad", {0, 0, 0}, {1, 1, 1, 1}, glm::vec3(2.f));
    quad->setTexture("textures/check.png");
    auto* missing = addMesh("box", {2.5f, 0, 2}, {1, 1, 1, 1});
    missing->setTexture("textures/nothing.png");
    auto* broken = addMesh("sphere", {-2.5f, 0, 2}, {1, 1, 1, 1});
    broken->setTexture("textures/broken.png");
    // The frame is stepped on `world`, which owns the scene now, and then captured into the same
    // fields that pixelAt reads.
    world->frames(1);
    ASSERT_TRUE(renderer->captureFrame(rgba, width, height));

    // The image's top-left texel shows at the quad's top left, as seen by the camera.
    const glm::ivec4 topLeft = pixelAt({-0.5f, 0.5f, 0}), bottomRight = pixelAt({0.5f, -0.5f, 0});
    // The quad spans -1 to 1, so the samples fall on the centres of their texels, where filtering
    // mixes in nothing from the neighbours.
    EXPECT_GE(topLeft.r, 240);
    EXPECT_LE(topLeft.g + topLeft.b, 25);
    EXPECT_GE(bottomRight.r + bottomRight.g + bottomRight.b, 720);

    auto logged = [&](const std::string& what) {
        for (auto& line : world->logLines())
            if (line.find(what) != std::string::npos) return true;
        return false;
    };
    // A missing file and an unreadable one get different messages, both with the path. Neither
    // stops the frame from being drawn with the good texture.
    EXPECT_TRUE(logged("textures/nothing.png: no such image file"));
    EXPECT_TRUE(logged("textures/broken.png: not a readable PNG"));
}

// This needs no renderer or GL context, so it uses a plain World and also runs where the drawing
// tests skip.
TEST(MeshRendererNames, AnUnknownMeshIsReportedOnceAndDrawsNothing) {
    testing_support::TestWorld tw;
    eng::Object* o = tw.scene().createObject("Crate");
    auto* m = o->addComponent<eng::MeshRenderer>();
    m->setMesh("boxx");
    EXPECT_EQ(m->mesh(), nullptr);
    // The second call is deliberate: the failed lookup must be remembered, or the log would hold
    // two reports.
    EXPECT_EQ(m->mesh(), nullptr);
    int reports = 0;
    for (auto& line : tw.logLines())
        if (line.find("\"Crate\": unknown mesh \"boxx\"") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    m->setMesh("torus");
    // A failed name does not stick: setting a known one makes the lookup work again, and it
    // returns the same shared mesh as eng::meshes::torus().
    EXPECT_EQ(m->mesh(), eng::meshes::torus());
}

}  // namespace
}  // namespace render_test

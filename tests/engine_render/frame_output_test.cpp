// Reading frames back, screenshots, and what the renderer does with no graphics at all.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/render/billboard.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "tests/engine_render/render_fixture.h"

namespace render_test {
namespace {

// A small arena: a floor, a few lit primitives with shadows, a point light and a particle burst.
// With BW_RENDER_SHOT_DIR set the picture is kept there for a person to look at.
TEST_F(RenderTest, AScreenshotIsAPngOfTheFramebuffer) {
    // This size lasts beyond the scene set up here, on a platform the fixture obtains from a
    // shared accessor. The fixture's SetUp puts 320x240 back before each of its tests.
    ASSERT_TRUE(platform->setFramebufferSize({960, 540}));
    addCamera({0, 7.5f, -7.f}, {0, 0.3f, 0.3f}, {0.55f, 0.66f, 0.78f, 1});
    // Puts back the default vignette, fog and rim settings that the fixture zeroes for exact pixel
    // checks, so the picture shows the ordinary look.
    renderer->settings() = eng::RenderSettings{};
    auto* sun = addSun(glm::vec3(0.55f, -1.f, 0.1f), true);
    sun->colour = {1.f, 0.96f, 0.88f};
    addMesh("plane", {0, 0, 0}, {0.56f, 0.64f, 0.5f, 1}, glm::vec3(200, 1, 200));
    addMesh("box", {-3, 0.75f, 1.5f}, {0.85f, 0.55f, 0.35f, 1}, glm::vec3(1.5f));
    addMesh("cylinder", {3.2f, 1.f, 2.f}, {0.75f, 0.75f, 0.8f, 1}, glm::vec3(1.2f, 1.f, 1.2f));
    addMesh("torus", {2.5f, 0.15f, -2.f}, {0.95f, 0.8f, 0.25f, 1}, glm::vec3(1.6f));
    addMesh("cone", {-2.5f, 0.6f, -2.2f}, {0.45f, 0.6f, 0.9f, 1}, glm::vec3(1.2f));
    // A primitive character.
    addMesh("capsule", {0, 1.f, 0}, {0.25f, 0.45f, 0.85f, 1}, glm::vec3(0.7f, 0.5f, 0.7f));
    addMesh("sphere", {0, 1.85f, 0}, {0.95f, 0.8f, 0.68f, 1}, glm::vec3(0.55f));
    addMesh("box", {0.45f, 1.f, 0.1f}, {0.3f, 0.3f, 0.35f, 1}, glm::vec3(0.18f, 0.7f, 0.18f));
    addMesh("box", {-0.45f, 1.f, 0.1f}, {0.3f, 0.3f, 0.35f, 1}, glm::vec3(0.18f, 0.7f, 0.18f));
    addMesh("box", {0.6f, 1.1f, 0.7f}, {0.85f, 0.88f, 0.95f, 1}, glm::vec3(0.08f, 0.08f, 1.2f));
    auto* orb = addMesh("sphere", {-1.2f, 1.2f, -0.8f}, {0.4f, 0.8f, 1.f, 1}, glm::vec3(0.35f));
    orb->setEmissive({0.3f, 0.7f, 1.f, 0.8f});
    orb->setCastShadows(false);
    // The light is a second component on the orb's own object, so it sits at the orb's centre and
    // would move with it.
    auto* glow = orb->object().addComponent<eng::PointLight>();
    glow->setColour({0.3f, 0.7f, 1.f});
    glow->setIntensity(1.5f);
    glow->setRange(3.5f);

    eng::Object* burst = scene->createObject("Burst");
    burst->transform().setPosition({1.6f, 0.4f, -0.6f});
    auto* ps = burst->addComponent<eng::ParticleSystem>();
    // All 60 particles are born at time 0. The 12 frames run below cover about 0.2 s, less than
    // the shortest lifetime of 0.8 s, so the whole burst is still alive in the picture.
    ps->bursts = {{0.f, 60}};
    ps->shape = eng::ParticleSystem::Shape::Hemisphere;
    ps->startSpeed = {2.f, 4.f};
    ps->startSize = {0.15f, 0.3f};
    ps->lifetime = {0.8f, 1.2f};
    ps->gravityModifier = 0.6f;
    ps->drag = 1.5f;
    ps->startColour = {1.f, 0.75f, 0.25f, 1.f};
    ps->endColour = {1.f, 0.3f, 0.1f, 0.f};
    ps->blending = eng::BlendMode::Additive;
    // A target ring on the ground under the character, and a throw arc to the cone.
    eng::Object* ring = scene->createObject("Ring");
    // Lifted slightly off the floor so that the two coplanar surfaces don't fight over depth.
    ring->transform().setPosition({0, 0.02f, 0});
    ring->transform().setRotation(eng::fromEuler({90, 0, 0}));
    auto* marker = ring->addComponent<eng::Billboard>();
    // The 90 degree pitch lays the ring flat, and turning off camera facing is what keeps that
    // rotation in effect.
    marker->faceCamera = false;
    marker->shape = eng::SpriteShape::Ring;
    marker->size = {1.6f, 1.6f};
    marker->setColour({1.f, 0.85f, 0.3f, 0.9f});
    auto* arc = scene->createObject("Arc")->addComponent<eng::LineRenderer>();
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 12; ++i) {
        const float t = float(i) / 12.f;
        // A straight line between the two ends plus a parabola that is zero at t = 0 and t = 1. At
        // t = 0.5 the lift is 2.5 * 0.25 * 4 * 0.5 = 1.25, so the middle point is at height 0.9 +
        // 1.25 = 2.15.
        points.push_back(glm::mix(glm::vec3(0.3f, 1.2f, 0.f), glm::vec3(-2.5f, 0.6f, -2.2f), t) + glm::vec3(0, 2.5f * t * (1 - t) * 4.f * 0.5f, 0));
    }
    arc->setPoints(points);
    arc->startWidth = 0.12f;
    arc->endWidth = 0.05f;
    arc->startColour = {1.f, 1.f, 1.f, 0.9f};
    arc->endColour = {1.f, 0.9f, 0.4f, 0.6f};
    tw.frames(12);

    const char* keep = std::getenv("BW_RENDER_SHOT_DIR");
    // An unset variable and an empty one are treated alike: both fall back to the test world's own
    // data directory.
    const std::filesystem::path path = std::filesystem::path(keep && *keep ? keep : tw.data.path().string()) / "arena.png";
    std::string error;
    ASSERT_TRUE(renderer->writeScreenshot(path.string(), &error)) << error;
    int w = 0, h = 0, channels = 0;
    // Reads only the image header, which is enough to prove the format is recognised and to get
    // the size.
    ASSERT_TRUE(stbi_info(path.string().c_str(), &w, &h, &channels)) << stbi_failure_reason();
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);

    // The file holds what captureFrame reads.
    ASSERT_TRUE(renderer->captureFrame(rgba, width, height));
    // Asking for 4 channels makes the decoded layout match the RGBA bytes of the capture, whatever
    // the file itself stores.
    stbi_uc* decoded = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    // Compares 960 * 540 * 4 = 2073600 bytes in order, so a flipped picture or swapped channels
    // would fail too. The size checks above matter because the decoded buffer carries no length.
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), decoded));
    stbi_image_free(decoded);
    // pixelAt reads the fixture's last capture. drawFrame was not used here, so the explicit
    // captureFrame call above is what fills it.
    const glm::ivec4 floor = pixelAt({-6, 0, -3});
    EXPECT_GT(floor.g, floor.b) << "the green floor is in the picture";
}

// A plain TEST rather than the render fixture, so it also runs on machines where no offscreen
// context can be made and the fixture would skip.
TEST(RendererWithoutGraphics, DrawsNothingKeepsNothingAndStillSimulates) {
    testing_support::TestWorld tw;
    auto* renderer = tw->module<eng::Renderer>();
    ASSERT_NE(renderer, nullptr);
    std::string error;
    eng::PlatformConfig config;  // the null backend
    auto headless = eng::Platform::create(config, error);
    ASSERT_NE(headless, nullptr) << error;
    EXPECT_FALSE(headless->hasGraphics());
    // Attaching to a platform without graphics counts as success, yet leaves the renderer
    // unattached. Code that needs to know whether drawing happens must ask attached(), not rely on
    // this result.
    EXPECT_TRUE(renderer->attach(headless.get(), &error));
    EXPECT_FALSE(renderer->attached());

    eng::Scene& s = tw.scene();
    s.createObject("Cam")->addComponent<eng::Camera>();
    s.createObject("Box")->addComponent<eng::MeshRenderer>();
    auto* ps = s.createObject("Fx")->addComponent<eng::ParticleSystem>();
    ps->bursts = {{0.f, 5}};
    eng::DrawList2D list;
    list.addQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, glm::vec4(1));
    renderer->submit2D(list);
    tw.frames(1);

    EXPECT_EQ(renderer->frameStats().drawCalls, 0);
    // The burst at time 0 has fired, which shows that the frame update ran even though there were
    // no draw calls.
    EXPECT_EQ(ps->particleCount(), 5u);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_FALSE(renderer->captureFrame(pixels, w, h));
    EXPECT_FALSE(renderer->writeScreenshot((tw.data.path() / "x.png").string(), &error));
    // The same error string was passed to earlier calls, so the text is checked to be sure it
    // describes this failure.
    EXPECT_NE(error.find("no graphics"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(tw.data.path() / "x.png"));
}

TEST(PlatformCreation, RefusesAnEmptyFramebuffer) {
    eng::PlatformConfig config;
    config.width = 0;
    std::string error;
    EXPECT_EQ(eng::Platform::create(config, error), nullptr);
    // Only the width was changed; the message reports both dimensions, with the height still at
    // its default of 720.
    EXPECT_NE(error.find("0x720"), std::string::npos) << error;
}

}  // namespace
}  // namespace render_test

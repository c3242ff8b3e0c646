/*
 * Prepares an offscreen renderer and a scene for each test, and gives tests short ways to fill the
 * scene and read pixels back. SetUp attaches the renderer and switches off effects that would tint
 * colours; TearDown checks for GL errors and detaches. A test adds a camera and objects, calls
 * drawFrame to run one frame and capture it, then reads the capture with pixel or pixelAt. The
 * capture and the last added camera are shared state, so pixelAt only makes sense after both
 * exist.
 */
#include "tests/engine_render/render_fixture.h"

#include <cstdio>

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/render/gl.h"

// Mesa's software driver keeps some of its own allocations unreachable once a World's GL objects
// are deleted and another World's are made in the same process (every frame of those stacks is
// inside the driver). ctest runs each case alone and never sees it; a whole-binary run would.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
#endif

namespace render_test {

void RenderTest::SetUp() {
    std::string why;
    platform = eng::sharedOffscreenPlatform(&why);
    // The skip returns from SetUp at once, but gtest still runs TearDown, which is why that checks
    // for a null renderer.
    if (!platform) GTEST_SKIP() << "no offscreen GL context here: " << why;
    // A local static is initialised once per process, so the driver is named once rather than for
    // every test.
    static const bool told = [&] {
        std::fprintf(stderr, "render tests draw with %s\n", platform->describe().c_str());
        return true;
    }();
    (void)told;
    ASSERT_TRUE(platform->setFramebufferSize({320, 240}));
    renderer = tw->module<eng::Renderer>();
    ASSERT_NE(renderer, nullptr);
    std::string error;
    ASSERT_TRUE(renderer->attach(platform, &error)) << error;
    renderer->settings().vignette = 0.f;
    renderer->settings().fogEnd = 0.f;
    renderer->settings().rimStrength = 0.f;
    renderer->settings().clearColour = {0, 0, 0, 1};
    scene = &tw.scene();
}

void RenderTest::TearDown() {
    if (!renderer || !renderer->attached()) return;
    // Read before detaching, so the error is reported against the test whose frame caused it.
    EXPECT_EQ(eng::gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the frame left a GL error";
    renderer->detach();
}

eng::Camera* RenderTest::addCamera(glm::vec3 position, glm::vec3 target, glm::vec4 clear) {
    eng::Object* o = scene->createObject("Camera");
    o->transform().setPosition(position);
    // Looking along the up vector leaves the roll undefined, so beyond 0.99, about 8 degrees from
    // vertical, forward serves as up. From (0, 5, 0) to the origin y is -1, which takes that
    // branch. Position and target must differ.
    o->transform().setRotation(eng::lookRotation(target - position, std::abs(glm::normalize(target - position).y) > 0.99f ? eng::kForward : eng::kUp));
    camera = o->addComponent<eng::Camera>();
    camera->clearColour = clear;
    return camera;
}

eng::DirectionalLight* RenderTest::addSun(glm::vec3 direction, bool shadows) {
    eng::Object* o = scene->createObject("Sun");
    o->transform().setRotation(eng::lookRotation(direction, std::abs(glm::normalize(direction).y) > 0.99f ? eng::kForward : eng::kUp));
    auto* sun = o->addComponent<eng::DirectionalLight>();
    sun->colour = glm::vec3(1.f);
    sun->intensity = 1.f;
    sun->shadows = shadows;
    return sun;
}

eng::MeshRenderer* RenderTest::addMesh(const std::string& mesh, glm::vec3 position, glm::vec4 colour, glm::vec3 scale) {
    // The object is named after its mesh, so several boxes share one name and a lookup by name
    // can't tell them apart.
    eng::Object* o = scene->createObject(mesh);
    o->transform().setPosition(position);
    o->transform().setLocalScale(scale);
    auto* m = o->addComponent<eng::MeshRenderer>();
    m->setMesh(mesh);
    m->setColour(colour);
    return m;
}

void RenderTest::drawFrame() {
    tw.frames(1);
    // A failed ASSERT leaves only this helper; the calling test carries on with whatever the
    // buffer held before.
    ASSERT_TRUE(renderer->captureFrame(rgba, width, height));
}

glm::ivec4 RenderTest::pixel(int x, int y) const {
    EXPECT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << "pixel " << x << "," << y << " is off the frame";
    // The expectation above records the mistake without stopping, so clamping keeps the read
    // inside the buffer.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Rows are stored from the top, four bytes per pixel. In a 320 wide frame pixel (2, 1) starts
    // at (320 + 2) * 4 = 1288.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

glm::ivec4 RenderTest::pixelAt(glm::vec3 world) const {
    const glm::vec3 p = camera->worldToScreenPoint(world, {width, height});
    // Truncating picks the pixel that contains the point: 160.7 falls in column 160.
    return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

}  // namespace render_test

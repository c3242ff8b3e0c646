// The showcase scene as the game loads it: everything it shows is alive when run headless, the
// HUD is wired to the director, and drawn offscreen the frame holds what the scene places.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/arena/showcase_director.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/ui_module.h"
#include "tests/support/test_world.h"

// Mesa's software driver keeps some of its own allocations unreachable once a World's GL objects
// are deleted (every frame of those stacks is inside the driver).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
#endif

namespace {

constexpr float kFrame = 1.f / 60.f;

class Showcase : public ::testing::Test {
protected:
    void load() {
        scene = &tw->loadSceneNow("showcase");
        director = find("Director")->getComponent<bw::ShowcaseDirector>();
        ASSERT_NE(director, nullptr);
        step();
    }
    eng::Object* find(const char* path) {
        eng::Object* o = scene->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* get(const char* path) {
        eng::Object* o = find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    // One frame: this frame's pointer events, then the World's step.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            tw->input().beginFrame();
            for (auto& e : pending) tw->input().handle(e);
            pending.clear();
            tw->step(kFrame);
        }
    }
    void pointer(eng::InputEvent::Type type, glm::vec2 screenPixel) {
        eng::InputEvent e;
        e.type = type;
        e.position = screenPixel;
        pending.push_back(e);
    }
    void tap(glm::vec2 p) {
        pointer(eng::InputEvent::Type::PointerDown, p);
        step();
        pointer(eng::InputEvent::Type::PointerUp, p);
        step();
    }
    // Where a point of a screen element's rectangle is on screen (top-left origin); (0,0) is its
    // bottom-left corner, (1,1) its top-right.
    glm::vec2 onScreen(const char* path, glm::vec2 at = {0.5f, 0.5f}) {
        auto* rect = get<eng::RectTransform>(path);
        if (!rect) return {};
        const auto c = rect->worldCorners();
        const glm::vec2 p = glm::vec2(c[0]) + (glm::vec2(c[2]) - glm::vec2(c[0])) * at;
        return {p.x, tw->module<eng::UiModule>()->screenSize().y - p.y};
    }

    testing_support::TestWorld tw;
    eng::Scene* scene = nullptr;
    bw::ShowcaseDirector* director = nullptr;
    std::vector<eng::InputEvent> pending;
};

TEST_F(Showcase, RunsHeadlessWithEverythingItShowsMoving) {
    load();
    auto* brain = get<eng::CameraBrain>("Cameras/Main Camera");
    auto* orbit = get<eng::VirtualCamera>("Cameras/VCam Orbit");
    auto* follow = get<eng::VirtualCamera>("Cameras/VCam Hero");
    auto* burst = get<eng::ParticleSystem>("Effects/HitBurst");
    auto* arc = get<eng::LineRenderer>("Effects/ThrowArc");
    auto* trail = get<eng::TrailRenderer>("Effects/Wisp/Trail");
    auto* bar = get<eng::UiImage>("Characters/Brute/HealthBar/Fill");
    ASSERT_TRUE(brain && orbit && follow && burst && arc && trail && bar);
    EXPECT_EQ(brain->activeCamera(), orbit);
    EXPECT_EQ(bar->type, eng::UiImage::Type::Filled);
    const float fullBar = bar->fillAmount();

    // The first strike lands 2.5 s in: the burst plays and the brute's bar starts to drain.
    step(150);
    EXPECT_EQ(director->strikeCount(), 0);
    EXPECT_FALSE(burst->isAlive());
    step(25);
    EXPECT_EQ(director->strikeCount(), 1);
    EXPECT_GT(burst->particleCount(), 10u);
    const glm::vec3 wispBefore = find("Effects/Wisp")->transform().position();
    step(30);
    EXPECT_LT(bar->fillAmount(), fullBar - 0.1f);

    // The arc rises between its ends; the wisp has moved on, leaving a trail.
    const auto& points = arc->points();
    ASSERT_GE(points.size(), 3u);
    EXPECT_GT(points[points.size() / 2].y, std::max(points.front().y, points.back().y) + 1.f);
    EXPECT_GT(glm::length(find("Effects/Wisp")->transform().position() - wispBefore), 0.5f);
    EXPECT_GT(trail->points().size(), 5u);

    // At 6 s the hero's camera takes over with a blend that ends where that camera stands.
    step(170);
    EXPECT_EQ(brain->activeCamera(), follow);
    EXPECT_TRUE(brain->isBlending());
    step(150);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_LT(glm::length(find("Cameras/Main Camera")->transform().position() - follow->pose().position), 1e-3f);
    // And back again at 12 s.
    step(260);
    EXPECT_EQ(brain->activeCamera(), orbit);

    EXPECT_EQ(tw->errorCount(), 0);
    for (const auto& line : tw.logLines()) ADD_FAILURE() << "the scene logged: " << line;
}

TEST_F(Showcase, JoystickDragMovesTheKnobAndWalksTheHero) {
    load();
    eng::Object* hero = find("Characters/Hero");
    auto* joystick = get<eng::Joystick>("HUD/Joystick");
    auto* knob = get<eng::RectTransform>("HUD/Joystick/Ring/Knob");
    ASSERT_TRUE(hero && joystick && knob);
    const glm::vec3 start = hero->transform().position();
    const glm::vec2 centre = onScreen("HUD/Joystick/Ring");

    pointer(eng::InputEvent::Type::PointerDown, centre);
    step();
    for (int i = 1; i <= 10; ++i) {
        pointer(eng::InputEvent::Type::PointerMove, centre + glm::vec2(9.f * static_cast<float>(i), 0.f));
        step();
    }
    step(20);
    EXPECT_GT(joystick->horizontal(), 0.8f);
    EXPECT_GT(knob->anchoredPosition().x, 50.f);
    EXPECT_NEAR(knob->anchoredPosition().y, 0.f, 1.f);
    EXPECT_TRUE(tw->module<eng::UiModule>()->consumedThisFrame() || tw->module<eng::UiModule>()->isPointerOverUI());

    // Pushed right: the hero walks toward the right of the screen.
    const glm::vec3 moved = hero->transform().position() - start;
    const glm::vec3 screenRight = find("Cameras/Main Camera")->transform().right();
    EXPECT_GT(glm::dot(moved, glm::normalize(glm::vec3(screenRight.x, 0.f, screenRight.z))), 1.f);
    EXPECT_NEAR(moved.y, 0.f, 1e-4f);

    pointer(eng::InputEvent::Type::PointerUp, centre + glm::vec2(90.f, 0.f));
    step();
    EXPECT_EQ(joystick->direction(), glm::vec2(0.f));
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0.f));
}

TEST_F(Showcase, HudControlsCallTheDirector) {
    load();
    auto* trail = get<eng::TrailRenderer>("Effects/Wisp/Trail");
    auto* glow = get<eng::PointLight>("Shrine/Glow");
    ASSERT_TRUE(trail && glow);

    tap(onScreen("HUD/StrikeButton"));
    step(20);
    EXPECT_EQ(director->strikeCount(), 1) << "well before the automatic strike";

    ASSERT_TRUE(trail->emitting());
    tap(onScreen("HUD/Settings/TrailToggle"));
    EXPECT_FALSE(trail->emitting());
    tap(onScreen("HUD/Settings/TrailToggle"));
    EXPECT_TRUE(trail->emitting());

    tap(onScreen("HUD/Settings/GlowSlider/Slider", {1.f, 0.5f}));
    EXPECT_NEAR(glow->intensity(), 2.5f, 0.05f);
    tap(onScreen("HUD/Settings/GlowSlider/Slider", {0.f, 0.5f}));
    EXPECT_NEAR(glow->intensity(), 0.f, 0.05f);

    // Dragging the cards left snaps the next one to the middle, and it grows to full size.
    auto* cards = get<eng::ScrollSnap>("HUD/Cards");
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->centredIndex(), 1);
    const glm::vec2 from = onScreen("HUD/Cards");
    pointer(eng::InputEvent::Type::PointerDown, from);
    step();
    for (int i = 1; i <= 8; ++i) {
        pointer(eng::InputEvent::Type::PointerMove, from - glm::vec2(10.f * static_cast<float>(i), 0.f));
        step(2);
    }
    pointer(eng::InputEvent::Type::PointerUp, from - glm::vec2(80.f, 0.f));
    step(40);
    EXPECT_EQ(cards->centredIndex(), 2);
    const auto panels = cards->panels();
    ASSERT_EQ(panels.size(), 5u);
    EXPECT_NEAR(panels[2]->transform().localScale().x, 1.f, 1e-3f);
    EXPECT_LT(panels[1]->transform().localScale().x, 0.9f);
}

// Drawn offscreen ---------------------------------------------------------------------------------

class ShowcaseDrawn : public Showcase {
protected:
    void SetUp() override {
        std::string why;
        platform = eng::sharedOffscreenPlatform(&why);
        if (!platform) GTEST_SKIP() << "no offscreen GL context here: " << why;
        ASSERT_TRUE(platform->setFramebufferSize({640, 360}));
        renderer = tw->module<eng::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->attach(platform, &error)) << error;
    }
    void TearDown() override {
        if (!renderer || !renderer->attached()) return;
        EXPECT_EQ(eng::gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the frame left a GL error";
        renderer->detach();
    }
    glm::ivec3 pixel(glm::vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1), y = std::clamp(static_cast<int>(p.y), 0, height - 1);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    static bool near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    eng::Platform* platform = nullptr;
    eng::Renderer* renderer = nullptr;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

TEST_F(ShowcaseDrawn, TheFrameHoldsTheArenaTheHudButtonAndTheBruteBar) {
    load();
    step(30);
    ASSERT_TRUE(renderer->captureFrame(rgba, width, height));
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 360);

    // A scene, not a clear colour: many colours, and both light and shade.
    std::set<int> colours;
    int dark = 0, bright = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
        const int lum = (rgba[i] * 299 + rgba[i + 1] * 587 + rgba[i + 2] * 114) / 1000;
        dark += lum < 80;
        bright += lum > 170;
    }
    EXPECT_GT(colours.size(), 500u);
    EXPECT_GT(dark, width * height / 50);
    EXPECT_GT(bright, width * height / 20);

    // The strike button is a gold disc where its rect says, with its label in the middle.
    const glm::ivec3 gold{250, 189, 66};
    for (glm::vec2 at : {glm::vec2{0.5f, 0.2f}, {0.5f, 0.82f}, {0.17f, 0.5f}, {0.83f, 0.5f}})
        EXPECT_TRUE(near(pixel(onScreen("HUD/StrikeButton", at)), gold, 8))
            << "at " << at.x << "," << at.y << ": " << pixel(onScreen("HUD/StrikeButton", at)).r << " "
            << pixel(onScreen("HUD/StrikeButton", at)).g << " " << pixel(onScreen("HUD/StrikeButton", at)).b;
    EXPECT_FALSE(near(pixel(onScreen("HUD/StrikeButton", {0.5f, 0.5f})), gold, 40)) << "the label";
    EXPECT_FALSE(near(pixel(onScreen("HUD/StrikeButton", {-0.08f, 0.5f})), gold, 40)) << "left of the button";
    EXPECT_FALSE(near(pixel(onScreen("HUD/StrikeButton", {0.04f, 0.04f})), gold, 40)) << "the disc's corner";

    // The brute's world-space bar, seen through the main camera: red where it is filled, dark
    // beyond its fill.
    auto* cam = get<eng::Camera>("Cameras/Main Camera");
    auto* fill = get<eng::RectTransform>("Characters/Brute/HealthBar/Fill");
    ASSERT_TRUE(cam && fill);
    const auto c = fill->worldCorners();
    auto along = [&](float t) {
        const glm::vec3 w = c[0] + (c[1] - c[0]) * t + (c[3] - c[0]) * 0.5f;
        return glm::vec2(cam->worldToScreenPoint(w, {width, height}));
    };
    const glm::ivec3 filled = pixel(along(0.15f)), beyond = pixel(along(0.95f));
    EXPECT_GT(filled.r, 170);
    EXPECT_LT(filled.g, 120);
    EXPECT_LT(beyond.r + beyond.g + beyond.b, 150);
}

// The executable itself, headless, the way CI runs the showcase.
TEST(ShowcaseRun, TheGameRunsTheShowcaseHeadless) {
    testing_support::TempDir d;
    const std::string cmd = std::string(BW_EXE) + " --headless --scene showcase --frames 90 --data-dir " + d.path().string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
}

}  // namespace

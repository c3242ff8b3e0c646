// Frame cost of drawing on the offscreen GL context; glFinish after every frame makes the GPU's
// share count. The software rasteriser's speed depends on its thread count: run these with a
// fixed LP_NUM_THREADS so runs compare, for instance
//   LP_NUM_THREADS=4 build/bladewave_bench --benchmark_filter=Render
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/lights.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// One piece of a character, placed in the space of the character's root; the mesh name also serves
// as the name of the piece's object.
struct Part {
    const char* mesh;
    glm::vec3 position, scale;
    glm::vec4 colour;
};

// Positions are relative to a root at floor level, so turning the root alone swings every piece
// with it. The off-centre pieces travel on circles around the root's vertical axis.
const Part kCharacter[] = {
    {"capsule", {0, 1.f, 0}, {0.6f, 0.5f, 0.6f}, {0.3f, 0.5f, 0.9f, 1}},
    {"sphere", {0, 1.8f, 0}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.8f, 0.7f, 1}},
    {"box", {0.35f, 1.f, 0}, {0.15f, 0.6f, 0.15f}, {0.3f, 0.3f, 0.3f, 1}},
    {"box", {-0.35f, 1.f, 0}, {0.15f, 0.6f, 0.15f}, {0.3f, 0.3f, 0.3f, 1}},
    {"cylinder", {0.15f, 0.3f, 0}, {0.2f, 0.3f, 0.2f}, {0.2f, 0.2f, 0.2f, 1}},
    {"cylinder", {-0.15f, 0.3f, 0}, {0.2f, 0.3f, 0.2f}, {0.2f, 0.2f, 0.2f, 1}},
    {"cone", {0, 2.2f, 0}, {0.4f, 0.4f, 0.4f}, {0.8f, 0.2f, 0.2f, 1}},
    {"box", {0.5f, 1.2f, 0.3f}, {0.08f, 0.08f, 1.f}, {0.8f, 0.8f, 0.9f, 1}},
};

// N primitive characters of 8 parts each (1280x720, shadows on), every one turning each frame.
void BM_Render_Characters(benchmark::State& state) {
    std::string why;
    eng::Platform* platform = eng::sharedOffscreenPlatform(&why);
    if (!platform || !platform->setFramebufferSize({1280, 720})) {
        state.SkipWithError(("no offscreen GL context: " + why).c_str());
        return;
    }
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    auto* renderer = world.module<eng::Renderer>();
    if (!renderer->attach(platform, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    eng::Scene& scene = world.createScene("bench");

    const int n = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(float(n))));
    const float extent = float(side) * 2.f;
    eng::Object* cam = scene.createObject("Camera");
    cam->transform().setPosition({0, extent * 0.75f + 6.f, -extent * 0.55f - 4.f});
    cam->transform().setRotation(eng::lookRotation(-cam->transform().position()));
    cam->addComponent<eng::Camera>();
    eng::Object* sun = scene.createObject("Sun");
    sun->transform().setRotation(eng::lookRotation({0.55f, -1.f, 0.1f}));
    sun->addComponent<eng::DirectionalLight>()->shadowDistance = extent * 2.f;
    auto* floor = scene.createObject("Floor")->addComponent<eng::MeshRenderer>();
    floor->setMesh("plane");
    floor->transform().setLocalScale({extent + 10.f, 1.f, extent + 10.f});

    std::vector<eng::Object*> roots;
    for (int i = 0; i < n; ++i) {
        eng::Object* root = scene.createObject("Character");
        root->transform().setPosition({float(i % side) * 2.f - extent * 0.5f, 0, float(i / side) * 2.f - extent * 0.5f});
        for (const Part& p : kCharacter) {
            eng::Object* o = scene.createObject(p.mesh, root);
            o->transform().setLocalPosition(p.position);
            o->transform().setLocalScale(p.scale);
            auto* m = o->addComponent<eng::MeshRenderer>();
            m->setMesh(p.mesh);
            m->setColour(p.colour);
        }
        roots.push_back(root);
    }
    world.step(kFrame);  // first frame uploads the meshes

    float yaw = 0.f;
    for (auto _ : state) {
        yaw += 3.f;
        for (eng::Object* r : roots) r->transform().setRotation(eng::fromEuler({0, yaw, 0}));
        world.step(kFrame);
        eng::gl::glFinish();
    }
    const eng::FrameStats& stats = renderer->frameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["parts"] = stats.instances;
    renderer->detach();
}

BENCHMARK(BM_Render_Characters)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A whole frame of the sandbox fight (game logic, 3D scene, HUD) at a laptop's 1280x720 and a
// phone's 2400x1080, with the 3D scene at full resolution and at half (the third argument, in
// percent). The scene plays 2.5 s first (the enemies start at 2 s); then a fixed number of frames
// is timed, so every run draws the same fight.
void BM_Render_Sandbox(benchmark::State& state) {
    const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::string why;
    eng::Platform* platform = eng::sharedOffscreenPlatform(&why);
    if (!platform || !platform->setFramebufferSize(size)) {
        state.SkipWithError(("no offscreen GL context: " + why).c_str());
        return;
    }
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    auto* renderer = world.module<eng::Renderer>();
    if (!renderer->attach(platform, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    world.loadSceneNow("sandbox");
    renderer->settings().resolutionScale = static_cast<float>(state.range(2)) / 100.f;  // after the scene's settings
    for (int i = 0; i < 150; ++i) world.step(kFrame);
    eng::gl::glFinish();

    for (auto _ : state) {
        world.step(kFrame);
        eng::gl::glFinish();
    }
    const eng::FrameStats& stats = renderer->frameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["sceneWidth"] = renderer->sceneSize().x;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    renderer->detach();
}

BENCHMARK(BM_Render_Sandbox)
    ->Args({1280, 720, 100})
    ->Args({1280, 720, 50})
    ->Args({2400, 1080, 100})
    ->Args({2400, 1080, 50})
    ->Iterations(90)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

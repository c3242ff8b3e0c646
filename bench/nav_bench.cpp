// Crowd cost: N agents in a 60 x 60 arena with pillars, all chasing one target that circles the
// arena; each measured step re-aims every agent (as the pursuit state does every frame) and runs
// one crowd update.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"

namespace {

void addSurface(eng::Scene& scene, eng::NavSurfaceKind kind, glm::vec3 center, glm::vec3 size) {
    eng::Object* o = scene.createObject("Surface");
    o->transform().setPosition(center);
    o->transform().setLocalScale(size);
    o->addComponent<eng::NavSurface>()->kind = kind;
}

void BM_Crowd_Agents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    eng::Scene& scene = world.createScene("bench");
    addSurface(scene, eng::NavSurfaceKind::Walkable, {0, -0.5f, 0}, {60, 1, 60});
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z)
            if ((x + z) % 2 == 0) addSurface(scene, eng::NavSurfaceKind::Obstacle, {x * 10.f, 1.f, z * 10.f}, {2, 2, 2});
    auto* nav = world.module<eng::Navigation>();
    if (!nav->rebuild()) {
        state.SkipWithError("no navmesh");
        return;
    }
    // Agents on a grid 1.8 apart over the arena, skipping spots the pillars take.
    std::vector<eng::NavAgent*> agents;
    for (int i = 0; agents.size() < static_cast<size_t>(count) && i < 33 * 33; ++i) {
        const glm::vec3 spot{-28.8f + 1.8f * static_cast<float>(i % 33), 0.f, -28.8f + 1.8f * static_cast<float>(i / 33)};
        if (!nav->samplePosition(spot, 0.2f)) continue;
        eng::Object* o = scene.createObject("Agent");
        o->transform().setPosition(spot);
        agents.push_back(o->addComponent<eng::NavAgent>());
    }
    if (agents.size() < static_cast<size_t>(count)) {
        state.SkipWithError("arena too small for the agents");
        return;
    }
    world.step(1.f / 60.f);  // sets the frame time the crowd update reads

    float t = 0.f;
    auto frame = [&] {
        t += 1.f / 60.f;
        const glm::vec3 target{20.f * std::cos(0.3f * t), 0.f, 20.f * std::sin(0.3f * t)};
        for (eng::NavAgent* a : agents) a->setDestination(target);
        nav->update();
    };
    for (int i = 0; i < 60; ++i) frame();  // under way before measuring
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_Crowd_Agents)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

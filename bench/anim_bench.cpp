// Cost of advancing and posing N animators by one frame: characters of six parts running the
// sample hero controller, half of them mid-blend between Idle and Run.
#include <benchmark/benchmark.h>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace {

eng::Animator* character(eng::Scene& scene, int i) {
    eng::Object* hero = scene.createObject("Hero" + std::to_string(i));
    eng::Object* body = scene.createObject("Body", hero);
    for (const char* part : {"Head", "LeftArm", "RightArm"}) scene.createObject(part, body);
    for (const char* part : {"LeftLeg", "RightLeg"}) scene.createObject(part, hero);
    auto* a = hero->addComponent<eng::Animator>();
    a->setController("anim/sample_hero.controller.json");
    return a;
}

void BM_Animators(benchmark::State& state) {
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    eng::Scene& scene = world.createScene("bench");
    const auto n = static_cast<int>(state.range(0));
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < n; ++i) animators.push_back(character(scene, i));
    for (int i = 0; i < n; ++i) {
        animators[static_cast<size_t>(i)]->setFloat("Speed", 1.f);
        if (i % 2 == 0) world.step(1.f / 60.f);  // staggers the blends
    }
    world.step(1.f / 60.f);
    eng::Animation& animation = *world.module<eng::Animation>();
    for (auto _ : state) animation.update();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Animators)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

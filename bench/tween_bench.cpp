// Cost of advancing N running tweens by one frame (moves of N objects, looping forever).
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/tween/tween_kinds.h"
#include "engine/tween/tweens.h"

namespace {

void BM_Tweens(benchmark::State& state) {
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    eng::Scene& scene = world.createScene("bench");
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::Object* o = scene.createObject("Mover" + std::to_string(i));
        eng::tween::moveTo(*o, {static_cast<float>(i), 2.f, 0.f}, 1.f + 0.001f * static_cast<float>(i))
            .setLoops(-1, eng::LoopType::Yoyo);
    }
    world.step(1.f / 60.f);  // the tweens start; later updates reuse this frame time
    eng::Tweens& tweens = *world.module<eng::Tweens>();
    for (auto _ : state) tweens.update();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Tweens)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

// Crowd cost: N agents in a 60 x 60 arena with pillars, all chasing one target that circles the
// arena; each measured step re-aims every agent (as the pursuit state does every frame) and runs
// one crowd update.
#include <benchmark/benchmark.h>

#include "bench/library_floor.h"

namespace {

void BM_Crowd_Agents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench_floor::Crowd crowd(count);
    if (!crowd.ok()) {
        state.SkipWithError("no navmesh, or the arena is too small for the agents");
        return;
    }
    for (auto _ : state) crowd.step();
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_Crowd_Agents)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

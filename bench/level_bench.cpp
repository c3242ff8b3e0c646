// A whole level played by the bot, headless, as `bladewave --headless --autoplay --scene level1`
// plays it: the same fixed frame, the same input path, nothing drawn. One iteration is one
// level from its load to its finish or game over (or a cap of game time), and the benchmark
// reports how many game seconds pass per wall second, and per second of the thread's CPU time
// (the same on an idle core; steadier on a busy machine).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "app/autoplay.h"
#include "bench/bench_clock.h"
#include "engine/core/world.h"
#include "game/core/game_facts.h"
#include "game/core/run_stats.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kMaxGameSeconds = 180.0;  // level 1 ends near 50 s with the bot and seed 1

// A data folder of its own (the level writes its save record there), removed afterwards.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("bladewave_level_bench_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_Level_Autoplay(benchmark::State& state) {
    const std::string scene = "level" + std::to_string(state.range(0));
    ScratchFolder data;
    double gameSeconds = 0.0, wallSeconds = 0.0, cpuSeconds = 0.0;
    int kills = 0, hitsOnHero = 0, finished = 0, errors = 0;
    for (auto _ : state) {
        eng::WorldConfig config;
        config.echoLog = false;
        config.dataDir = data.path();
        config.seed = 1;
        eng::World world(config);
        world.loadSceneNow(scene);
        app::Autoplay bot(world);
        const double wallStart = bench_clock::wallSeconds(), cpuStart = bench_clock::cpuSeconds();
        size_t factsSeen = 0;
        bool ended = false;
        while (!ended && world.time().time() < kMaxGameSeconds) {
            world.input().beginFrame();
            bot.feed();
            world.step(kFrame);
            // Only the facts published since the last look.
            const auto& facts = bw::FactsOf(world).Facts();
            for (; factsSeen < facts.size(); ++factsSeen)
                ended = ended || facts[factsSeen].kind == bw::FactKind::LevelFinished ||
                        facts[factsSeen].kind == bw::FactKind::LevelFailed;
        }
        wallSeconds += bench_clock::wallSeconds() - wallStart;
        cpuSeconds += bench_clock::cpuSeconds() - cpuStart;
        gameSeconds += world.time().time();
        const bw::RunStats& stats = *world.module<bw::RunStats>();
        kills = stats.EnemiesKilled();
        hitsOnHero = stats.SwordHitsOnHero() + stats.ArrowHitsOnHero();
        finished = ended && stats.HeroDeaths() == 0 ? 1 : 0;
        errors = world.errorCount();
        world.shutdown();
    }
    state.counters["game_seconds_per_wall_second"] = gameSeconds / wallSeconds;
    state.counters["game_seconds_per_cpu_second"] = gameSeconds / cpuSeconds;
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["kills"] = kills;
    state.counters["hits_on_hero"] = hitsOnHero;
    state.counters["finished"] = finished;
    state.counters["errors"] = errors;
}

// Each run plays the same level the same way: a fixed count of plays keeps runs comparable.
BENCHMARK(BM_Level_Autoplay)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

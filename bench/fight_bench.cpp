// Cost of one gameplay frame of the sandbox arena (game logic, physics and navigation; nothing is
// drawn) with N enemies fighting the hero. The scene's four swordsmen and archers are cloned, in
// turn, onto rings of navmesh spots around the hero until N enemies (the boss counted, once) are
// in the arena; all of them are started at once, and a second of game time puts them into the
// fight before measuring. The hero stands still and is healed after every frame that hurt him
// (outside the timing) and made strong enough for any one frame, so he never dies and the enemies
// never lose him.
//
// Every run times the same kTimedFrames frames of the fight, and then the libraries' floor for
// the same N in this binary (N capsules stepped by Bullet as often as the fight stepped, N agents
// updated by Detour once a frame; bench/library_floor.h): `floor_ms_per_frame` and the fight's
// `ratio_to_floor` say how much the game adds on top of them. Both are timed in the thread's CPU
// time, which a busy machine disturbs less than the wall clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "bench/bench_clock.h"
#include "bench/library_floor.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/nav/navigation.h"
#include "game/arena/sandbox_starter.h"
#include "game/core/run_stats.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/stats.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kTimedFrames = 120;  // two seconds of the fight

// CPU seconds per frame of the libraries alone: `physicsSteps` capsule steps and `frames` crowd
// updates, measured over the same number of frames as the fight.
double floorSecondsPerFrame(int count, long long physicsSteps, int frames) {
    bench_floor::Capsules capsules(count);
    bench_floor::Crowd crowd(count);
    if (!crowd.ok()) return 0.0;
    const double start = bench_clock::cpuSeconds();
    for (long long i = 0; i < physicsSteps; ++i) capsules.step();
    for (int i = 0; i < frames; ++i) crowd.step();
    return (bench_clock::cpuSeconds() - start) / frames;
}

class FixedStepCounter : public eng::Component {
public:
    void onFixedUpdate() override { ++steps; }
    long long steps = 0;
};

// Spots on the navmesh around `centre`, on a hexagonal lattice `spacing` apart, nearest first, so
// that any number of them fills the arena ring by ring. Spots within `innerRadius` of the centre,
// off the mesh (walls, pillars) or nearer than `spacing` to a `taken` one are left out.
std::vector<glm::vec3> ringSpots(const eng::Navigation& nav, glm::vec3 centre, float innerRadius, float spacing,
                                 float halfExtent, std::vector<glm::vec3> taken, size_t count) {
    std::vector<glm::vec3> lattice;
    const float rowStep = spacing * std::sqrt(3.f) / 2.f;
    const int rows = static_cast<int>(halfExtent / rowStep), columns = static_cast<int>(halfExtent / spacing);
    for (int row = -rows; row <= rows; ++row)
        for (int column = -columns - 1; column <= columns; ++column) {
            const float x = (static_cast<float>(column) + (row % 2 != 0 ? 0.5f : 0.f)) * spacing;
            const glm::vec3 p = centre + glm::vec3(x, 0.f, static_cast<float>(row) * rowStep);
            if (eng::horizontalDistance(p, centre) >= innerRadius) lattice.push_back(p);
        }
    auto key = [&](glm::vec3 p) {
        return std::pair(eng::horizontalDistance(p, centre), std::atan2(p.z - centre.z, p.x - centre.x));
    };
    std::sort(lattice.begin(), lattice.end(), [&](glm::vec3 a, glm::vec3 b) { return key(a) < key(b); });
    std::vector<glm::vec3> spots;
    for (glm::vec3 want : lattice) {
        if (spots.size() >= count) break;
        const auto onMesh = nav.samplePosition(want, 0.2f);
        if (!onMesh) continue;
        const bool crowded = std::any_of(taken.begin(), taken.end(), [&](glm::vec3 t) {
            return eng::horizontalDistance(t, *onMesh) < spacing - 1e-3f;
        });
        if (crowded) continue;
        spots.push_back(*onMesh);
        taken.push_back(*onMesh);
    }
    return spots;
}

void BM_Fight_Sandbox(benchmark::State& state) {
    const auto enemyCount = static_cast<size_t>(state.range(0));
    std::string firstError;  // outlives the World, whose log writes into it
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    world.log().addSink([&firstError](std::string_view line) {
        if (firstError.empty() && line.rfind("Error in ", 0) == 0) firstError = line;
    });
    eng::Scene& scene = world.loadSceneNow("sandbox");

    eng::Object* heroObject = scene.find("Hero");
    bw::Player* hero = heroObject ? heroObject->getComponent<bw::Player>() : nullptr;
    eng::Object* starterObject = scene.find("SandboxStarter");
    bw::SandboxStarter* starter = starterObject ? starterObject->getComponent<bw::SandboxStarter>() : nullptr;
    if (!hero || !starter) {
        state.SkipWithError("the sandbox scene has no Hero or no SandboxStarter");
        return;
    }
    std::vector<eng::Object*> sources;  // cloned in turn: sword, bow, sword, bow
    for (const char* name : {"SwordEnemyWest", "BowEnemyWest", "SwordEnemyEast", "BowEnemyEast"})
        if (eng::Object* o = scene.find(name)) sources.push_back(o);
    std::vector<glm::vec3> taken{hero->transform().position()};
    size_t sceneEnemies = 0;
    for (const auto& root : scene.roots())
        for (bw::Enemy* enemy : root->getComponentsInChildren<bw::Enemy>(true)) {
            taken.push_back(enemy->transform().position());
            ++sceneEnemies;
        }
    if (sources.size() != 4 || sceneEnemies > enemyCount) {
        state.SkipWithError("the sandbox scene's enemies are not the two swordsmen, two archers and the boss");
        return;
    }

    const glm::vec3 centre = hero->transform().position();
    const size_t clones = enemyCount - sceneEnemies;
    // The walls' inner faces stand 15 from the middle; the mesh keeps agents clear of them.
    const std::vector<glm::vec3> spots =
        ringSpots(*world.module<eng::Navigation>(), centre, 1.5f, 0.92f, 15.f, taken, clones);
    if (spots.size() < clones) {
        state.SkipWithError(("the arena holds only " + std::to_string(spots.size() + sceneEnemies) + " enemies").c_str());
        return;
    }
    for (size_t i = 0; i < clones; ++i)
        scene.instantiate(*sources[i % sources.size()], spots[i], eng::lookRotation(centre - spots[i]));

    // Started before the first physics step, so the ones already within sight of the hero see
    // him arrive; the starter's own delayed start (which would repeat this) is switched off.
    starter->StartEnemies();
    starterObject->setActive(false);
    auto* counter = scene.createObject("FixedStepCounter")->addComponent<FixedStepCounter>();

    const bw::RunStats& stats = *world.module<bw::RunStats>();
    for (int i = 0; i < 60; ++i) world.step(kFrame);
    if (static_cast<size_t>(starter->StartedCount()) != enemyCount || world.errorCount() > 0) {
        state.SkipWithError(("set-up: " + std::to_string(starter->StartedCount()) + " enemies started, " +
                             std::to_string(world.errorCount()) + " errors; " + firstError).c_str());
        return;
    }

    // Hundreds of blows can land in one frame: a hero of ten thousand health outlasts any frame,
    // and is healed after it.
    for (int i = 0; i < 10000 && hero->MaxHealth() < 1e4f; ++i) hero->UpgradeStat(bw::Stats::Health);
    hero->RestoreFullHealth();

    const long long stepsBefore = counter->steps;
    const float damageBefore = stats.DamageToHero();
    double fightSeconds = 0.0;  // the same frames as the timed region, for the ratio
    for (auto _ : state) {
        const double start = bench_clock::cpuSeconds();
        world.step(kFrame);
        fightSeconds += bench_clock::cpuSeconds() - start;
        if (hero->CurrentHealth() < hero->MaxHealth()) {
            state.PauseTiming();
            hero->RestoreFullHealth();
            state.ResumeTiming();
        }
    }
    if (world.errorCount() > 0 || stats.HeroDeaths() > 0) {
        state.SkipWithError(("during the fight: " + std::to_string(world.errorCount()) + " errors, " +
                             std::to_string(stats.HeroDeaths()) + " hero deaths; " + firstError).c_str());
        return;
    }
    const long long fightSteps = counter->steps - stepsBefore;
    const auto frames = static_cast<int>(state.iterations());
    const double floorSeconds = floorSecondsPerFrame(static_cast<int>(enemyCount), fightSteps, frames);
    if (floorSeconds <= 0.0) {
        state.SkipWithError("the floor's crowd arena has no navmesh or no room for the agents");
        return;
    }
    state.counters["floor_ms_per_frame"] = floorSeconds * 1e3;
    state.counters["ratio_to_floor"] = fightSeconds / frames / floorSeconds;
    state.counters["enemies_alive"] = stats.EnemiesAlive();
    state.counters["physics_steps_per_frame"] =
        benchmark::Counter(static_cast<double>(fightSteps), benchmark::Counter::kAvgIterations);
    state.counters["damage_to_hero_per_frame"] =
        benchmark::Counter(static_cast<double>(stats.DamageToHero() - damageBefore), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(enemyCount));
}

BENCHMARK(BM_Fight_Sandbox)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

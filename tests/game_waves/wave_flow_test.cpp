// A wave's stages coming by timer or by destruction, and the generator's numbering of the
// level's waves, its facts and the wave times it reports to analytics.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/analytics/analytic_manager.h"
#include "game/analytics/analytics_sink.h"
#include "game/enemies/enemy.h"
#include "game/waves/enemies_group.h"
#include "game/waves/enemies_wave.h"
#include "game/waves/waves_generator.h"
#include "game/waves/waves_observer.h"
#include "tests/game_waves/waves_fixture.h"

namespace waves_test {
namespace {

// Steps waves built by the fixture through simulated time and checks when their stages show, when
// the destroyed event fires, and what the generator, the published facts and the analytics sinks
// say about it. The first two tests drive a wave directly: initialise, start generating, activate,
// then kill groups at chosen moments. The last two go through the generator, which must be
// initialised after its waves are placed under it. Listeners are attached before initialisation,
// so nothing the run announces is missed.
constexpr float kNever = -1.f;

// A three-stage wave, 10 s between stages, generated at 0 s. Each stage's enemy shows 1 s after
// its stage comes; the table gives when each one showed within 30 s.
TEST_F(WavesTest, StagesComeByTimerOrWhenTheCurrentStageIsCleared) {
    // Each expected time is the stage's arrival plus the 1 s its enemy takes to show. In the first
    // row the clear at 4 s brings the second stage, shown at 5; the timer then counts 10 s from
    // that arrival, so the third comes at 14 and shows at 15. In the fourth row the second stage
    // came at 10 s and is the current one by 12 s, so clearing the first leaves the third due at
    // 20 and shown at 21.
    const struct Case {
        const char* name;
        bool activated;
        std::vector<std::pair<float, int>> clears;  // at that time, clear that stage
        std::array<float, 3> shownAt;
    } cases[] = {
        {"first stage cleared in 4 s: the second comes then, the third 10 s later", true, {{4.f, 0}}, {1.f, 5.f, 15.f}},
        {"second cleared 4 s after it came: the third comes then", true, {{4.f, 0}, {8.f, 1}}, {1.f, 5.f, 9.f}},
        {"first stage survives: the second joins it at 10 s, the third at 20 s", true, {}, {1.f, 11.f, 21.f}},
        {"clearing the first stage after the timer brought the second brings nothing", true, {{12.f, 0}}, {1.f, 11.f, 21.f}},
        {"never activated: the second stage waits for the first to be cleared", false, {}, {1.f, kNever, kNever}},
        {"never activated, first cleared at 6 s: the timer then runs to the third", false, {{6.f, 0}}, {1.f, 7.f, 17.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWorld();
        eng::Object& level = node("Level");
        TestWave w = makeWave(level, "W", 3);
        int destroyed = 0;
        w.wave->WaveDestroyed.add([&] { ++destroyed; });
        w.wave->Init(nullptr);
        w.wave->StartGenerating();
        // Activation is what sets the timer going for the second stage; the rows that skip it
        // expect that stage only after a kill.
        if (c.activated) w.wave->ActivateEnemyFirstStage();

        std::array<float, 3> shownAt{kNever, kNever, kNever};
        size_t next = 0;
        // Times are measured from here for each case, so the table does not depend on what the
        // clock reads after the setup.
        const double start = now();
        // The small slack keeps rounding in the summed frame times from adding one more frame at
        // the end.
        while (now() - start < 30.0 - 1e-6) {
            const float t = static_cast<float>(now() - start);
            // The index only moves forward, so a row must list its clears in time order, and each
            // is carried out once. A clear must also fall after its stage's enemy shows, because
            // killing a group passes over hidden enemies and the clear would be spent for nothing.
            for (; next < c.clears.size() && c.clears[next].first <= t + 1e-4f; ++next)
                kill(w.groups[static_cast<size_t>(c.clears[next].second)]);
            frames(1);
            // Only the first sighting is kept: a killed enemy hides again, and that must not
            // disturb its recorded time.
            for (size_t s = 0; s < 3; ++s)
                if (shownAt[s] == kNever && shown(w.groups[s].enemies[0])) shownAt[s] = static_cast<float>(now() - start);
        }
        for (size_t s = 0; s < 3; ++s) {
            // The sentinel is compared exactly because it is either untouched or replaced by an
            // elapsed time, which cannot be negative.
            if (c.shownAt[s] == kNever) EXPECT_EQ(shownAt[s], kNever) << "stage " << s;
            else EXPECT_NEAR(shownAt[s], c.shownAt[s], 0.05f) << "stage " << s;
        }
        // Every row leaves at least one stage uncleared, so the wave's end must not have been
        // announced.
        EXPECT_EQ(destroyed, 0) << "a stage still stands";
        EXPECT_EQ(errors(), 0) << logText();
    }
}

TEST_F(WavesTest, WaveIsDestroyedOnceWhenItsLastStandingStageFalls) {
    eng::Object& level = node("Level");
    TestWave w = makeWave(level, "W", 2);
    int destroyed = 0;
    w.wave->WaveDestroyed.add([&] { ++destroyed; });
    w.wave->Init(nullptr);
    w.wave->StartGenerating();
    w.wave->ActivateEnemyFirstStage();
    runFor(11.5f);  // the timer has brought the second stage alongside the first
    ASSERT_TRUE(shown(w.groups[1].enemies[0]));
    // The newer stage falls first, so clearing the current stage alone must not count as the end
    // of the wave.
    kill(w.groups[1]);
    EXPECT_EQ(destroyed, 0) << "the first stage still stands";
    kill(w.groups[0]);
    EXPECT_EQ(destroyed, 1);
    w.wave->ActivateEnemyFirstStage();  // as the flow does before generating the next wave
    // Longer than the 10 s between stages, so a timer restarted by the late activation would have
    // run out and shown its effect.
    runFor(12.f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(errors(), 0) << logText();
}

// The level plays its waves as the game flow does: generate, activate, clear, and ask again.
TEST_F(WavesTest, GeneratorNumbersWavesAndEndsEachTimeAfterTheLast) {
    for (int waves : {0, 1, 3}) {
        SCOPED_TRACE(std::to_string(waves) + " waves");
        startWorld();
        eng::Object& generatorObject = node("Waves");
        auto* generator = generatorObject.addComponent<bw::WavesGenerator>();
        std::vector<TestWave> built;
        for (int i = 0; i < waves; ++i) built.push_back(makeWave(generatorObject, "W" + std::to_string(i), 1));
        // An inactive wave is no part of the level.
        TestWave inactive = makeWave(generatorObject, "Unused", 1);
        inactive.object->setActive(false);

        // One journal takes all three events, so the comparison checks their order across events
        // as well as their counts.
        Journal journal;
        generator->NextWaveStarted.add([&](int i) { journal.push_back("started " + std::to_string(i)); });
        generator->WaveDestroyed.add([&](int n) {
            // Asked inside the handler: the generator must already know that the wave is the last
            // when it announces its destruction.
            journal.push_back("destroyed " + std::to_string(n) + (generator->IsLastWave() ? " last" : ""));
        });
        generator->Ended.add([&] { journal.push_back("ended"); });
        generator->Init();
        EXPECT_EQ(generator->WaveCount(), waves);
        // With no waves the answer is yes from the start; with one wave it is still no, since that
        // wave has not been generated yet.
        EXPECT_EQ(generator->IsLastWave(), waves == 0);

        Journal expected;
        for (int i = 0; i < waves; ++i) {
            generator->TryGenereteNextWave();
            generator->ActivateCurrentWaves();
            // Just past the 1 s an enemy takes to show; any sooner and the kill would find nobody,
            // leaving the wave standing.
            runFor(1.1f);
            kill(built[static_cast<size_t>(i)].groups[0]);
            expected.push_back("started " + std::to_string(i));
            // The start event counts from 0 and the destroyed event from 1: three waves give
            // "started 0", "destroyed 1" and so on up to "started 2", "destroyed 3 last".
            expected.push_back("destroyed " + std::to_string(i + 1) + (i + 1 == waves ? " last" : ""));
        }
        generator->TryGenereteNextWave();
        generator->TryGenereteNextWave();
        expected.push_back("ended");
        expected.push_back("ended");
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(generator->WaveIndex(), waves);
        EXPECT_FALSE(shown(inactive.groups[0].enemies[0]));

        const auto started = facts(bw::FactKind::WaveStarted);
        const auto destroyed = facts(bw::FactKind::WaveDestroyed);
        ASSERT_EQ(started.size(), static_cast<size_t>(waves));
        ASSERT_EQ(destroyed.size(), static_cast<size_t>(waves));
        for (int i = 0; i < waves; ++i) {
            EXPECT_EQ(started[static_cast<size_t>(i)].index, i);
            // Unlike the destroyed event, the fact carries the index from 0, the same one as the
            // matching start.
            EXPECT_EQ(destroyed[static_cast<size_t>(i)].index, i);
            EXPECT_EQ(started[static_cast<size_t>(i)].count, waves);
            EXPECT_EQ(destroyed[static_cast<size_t>(i)].count, waves);
        }
        EXPECT_EQ(errors(), 0) << logText();
    }
}

// Keeps a copy of each call in the order received, so a test can look reports up by wave.
class RecordingSink : public bw::AnalyticsSink {
public:
    void Write(const bw::AnalyticsJson& call) override { calls.push_back(call); }
    std::vector<bw::AnalyticsJson> calls;
};

TEST_F(WavesTest, ObserverReportsTheScaledTimeBeforeEachWaveStartUnderItsIndex) {
    content.copy("data/analytics");
    auto named = std::make_shared<RecordingSink>();
    auto progression = std::make_shared<RecordingSink>();
    bw::AnalyticsSinks::Install(bw::AnalyticsService::NamedEvents, named);
    bw::AnalyticsSinks::Install(bw::AnalyticsService::ProgressionEvents, progression);

    eng::Object& generatorObject = node("Waves");
    auto* generator = generatorObject.addComponent<bw::WavesGenerator>();
    makeWave(generatorObject, "W0", 1);
    makeWave(generatorObject, "W1", 1);
    eng::Object& analytics = node("Analytics");
    auto* manager = analytics.addComponent<bw::AnalyticManager>();
    setField(*manager, "_namedEventReporter", "data/analytics/named_event_reporter.json");
    setField(*manager, "_progressionEventReporter", "data/analytics/progression_event_reporter.json");
    eng::Object& observerObject = node("Observer");
    // Kept inactive while its references are filled in, so that it becomes active with both
    // already set.
    observerObject.setActive(false);
    auto* observer = observerObject.addComponent<bw::WavesObserver>();
    setField(*observer, "_analyticManager", "Analytics");
    setField(*observer, "_wavesGenerator", "Waves");
    observerObject.setActive(true);
    generator->Init();

    runFor(2.f);
    generator->TryGenereteNextWave();
    runFor(3.f);
    (*tw)->time().setTimeScale(0.5f);
    frames(240);  // 4 s that pass as 2 s of game time
    (*tw)->time().setTimeScale(1.f);
    generator->TryGenereteNextWave();
    generator->TryGenereteNextWave();  // none is left: no report

    ASSERT_EQ(named->calls.size(), 2u);
    // Wave 0 follows 2 s of waiting. Wave 1 follows 3 s at full speed plus 240 frames at half
    // speed, 3 + 2 = 5. A result of 7 would mean unscaled time, or time counted from the beginning
    // instead of from the previous start.
    const float expected[] = {2.f, 5.f};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("wave " + std::to_string(i));
        EXPECT_EQ(named->calls[i]["event"], "wave_complete");
        EXPECT_EQ(named->calls[i]["params"]["number"], static_cast<int>(i));
        EXPECT_NEAR(named->calls[i]["params"]["time"].get<float>(), expected[i], 0.02f);
        EXPECT_EQ(progression->calls[i]["name"], "wave_complete");
    }
    // The sinks are installed apart from any world, so they are taken out here to keep later tests
    // from writing into them.
    bw::AnalyticsSinks::Install(bw::AnalyticsService::NamedEvents, nullptr);
    bw::AnalyticsSinks::Install(bw::AnalyticsService::ProgressionEvents, nullptr);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace waves_test

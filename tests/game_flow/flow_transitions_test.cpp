// The level's transitions: a destroyed wave leads to the next wave or, after the last, to the
// finish; the hero's death leads to the game over. And the shape they share: listening only while
// enabled, and quiet about a collaborator destroyed before them.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/reflect/fields.h"
#include "game/core/finish_transition.h"
#include "game/core/game_over_transition.h"
#include "game/core/game_state_machine.h"
#include "game/core/start_next_wave_transition.h"
#include "game/core/state.h"
#include "game/player/player.h"
#include "game/waves/waves_generator.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/hero_builder.h"
#include "tests/game_support/wiring.h"

namespace bw {

// Does to the generator what generating waves does to it: the sequence's length, and the count
// of waves generated so far.
struct WavesGeneratorTestAccess {
    static void Plan(WavesGenerator& generator, int waves) { generator._enemiesWaves.assign(waves, {}); }
    static void Generate(WavesGenerator& generator) { ++generator._waveIndex; }
};

}  // namespace bw

namespace flow_test {

using bw::WavesGeneratorTestAccess;
using game_testing::addDisabled;
using game_testing::refTo;
using game_testing::setField;

// A state that only counts its entries.
class CountingState : public bw::State {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::State::declareFields(f);
    }
    void onEnable() override { ++entries; }
    int entries = 0;
};
BW_REGISTER_COMPONENT(CountingState);

namespace {

// A generator "Generator", the hero "Hero", and on "Flow" the three transitions, each wired to
// its collaborator and added disabled as a scene places them.
class FlowTest : public game_testing::GameTest {
public:
    void SetUp() override {
        content.writeHeroBundle();
        startWorld();
        generator = scene->createObject("Generator")->addComponent<bw::WavesGenerator>();
        game_testing::HeroBody body = game_testing::buildHero(*scene);
        body.object->setActive(true);
        hero = body.player;
        flow = scene->createObject("Flow");
        flow->setActive(false);
        next = addDisabled<bw::StartNextWaveTransition>(*flow);
        finish = addDisabled<bw::FinishTransition>(*flow);
        over = addDisabled<bw::GameOverTransition>(*flow);
        setField(*next, "_wavesGenerator", "Generator");
        setField(*finish, "_wavesGenerator", "Generator");
        setField(*over, "_player", "Hero");
    }

    // The wave generated last falls; the event carries the count generated, as the generator's.
    void destroyWave() { generator->WaveDestroyed.raise(generator->WaveIndex()); }
    void killHero() {
        bool isDie = false;
        hero->TryTakeDamage(1000.f, {1.f, 0.f, 0.f}, isDie, false);
    }

    bw::WavesGenerator* generator = nullptr;
    bw::Player* hero = nullptr;
    eng::Object* flow = nullptr;
    bw::StartNextWaveTransition* next = nullptr;
    bw::FinishTransition* finish = nullptr;
    bw::GameOverTransition* over = nullptr;
};

// The level's graph on "Flow": the wave state leads to itself on a next wave, else to the finish
// or the game over.
class FlowGraphTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        wave = addDisabled<CountingState>(*flow);
        finished = addDisabled<CountingState>(*flow);
        gameOver = addDisabled<CountingState>(*flow);
        setField(*wave, "_transitions",
                 {refTo<bw::Transition>(*next), refTo<bw::Transition>(*finish), refTo<bw::Transition>(*over)});
        setField(*next, "_targetState", refTo<bw::State>(*wave));
        setField(*finish, "_targetState", refTo<bw::State>(*finished));
        setField(*over, "_targetState", refTo<bw::State>(*gameOver));
        setField(*flow->addComponent<bw::GameStateMachine>(), "_firstState", refTo<bw::State>(*wave));
    }
    void startLevel(int waves) {
        WavesGeneratorTestAccess::Plan(*generator, waves);
        WavesGeneratorTestAccess::Generate(*generator);  // the first wave, at the first frame
        flow->setActive(true);
        frames(1);
    }

    CountingState* wave = nullptr;
    CountingState* finished = nullptr;
    CountingState* gameOver = nullptr;
};

TEST_F(FlowGraphTest, ThreeWavesRunTheWaveStateThriceThenFinish) {
    startLevel(3);
    ASSERT_EQ(wave->entries, 1);
    for (int k = 1; k <= 2; ++k) {
        destroyWave();
        EXPECT_TRUE(next->NeedTransite) << "wave " << k;
        EXPECT_FALSE(finish->NeedTransite) << "wave " << k;
        frames(1);
        EXPECT_EQ(wave->entries, k + 1) << "the wave state runs again for the next wave";
        EXPECT_FALSE(next->NeedTransite) << "cleared by the re-entry, wave " << k;
        EXPECT_FALSE(finish->NeedTransite);
        WavesGeneratorTestAccess::Generate(*generator);  // after the pick
    }
    destroyWave();
    EXPECT_FALSE(next->NeedTransite);
    EXPECT_TRUE(finish->NeedTransite);
    frames(1);
    EXPECT_EQ(finished->entries, 1);
    EXPECT_FALSE(wave->enabled());
    EXPECT_EQ(wave->entries, 3);
    EXPECT_EQ(gameOver->entries, 0);
    EXPECT_FALSE(over->NeedTransite);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(FlowGraphTest, ALevelOfOneWaveFinishesAfterIt) {
    startLevel(1);
    destroyWave();
    frames(1);
    EXPECT_EQ(finished->entries, 1);
    EXPECT_EQ(wave->entries, 1);
}

TEST_F(FlowGraphTest, TheHerosDeathEndsTheWaveInTheGameOver) {
    startLevel(3);
    killHero();
    EXPECT_TRUE(over->NeedTransite);
    EXPECT_FALSE(next->NeedTransite);
    EXPECT_FALSE(finish->NeedTransite);
    frames(1);
    EXPECT_EQ(gameOver->entries, 1);
    EXPECT_FALSE(wave->enabled());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(FlowTest, AFallenWaveReadsTheGeneratorAtThatMoment) {
    WavesGeneratorTestAccess::Plan(*generator, 2);
    WavesGeneratorTestAccess::Generate(*generator);
    flow->setActive(true);
    next->setEnabled(true);
    finish->setEnabled(true);
    destroyWave();
    ASSERT_TRUE(next->NeedTransite);
    ASSERT_FALSE(finish->NeedTransite);

    // A last wave falling while still enabled: the finish takes the generator's answer, and the
    // next wave keeps the flag it had.
    WavesGeneratorTestAccess::Generate(*generator);
    destroyWave();
    EXPECT_TRUE(next->NeedTransite);
    EXPECT_TRUE(finish->NeedTransite);
}

TEST_F(FlowTest, WithoutWavesTheFirstFallIsTheLast) {
    flow->setActive(true);
    next->setEnabled(true);
    finish->setEnabled(true);
    generator->WaveDestroyed.raise(0);
    EXPECT_FALSE(next->NeedTransite);
    EXPECT_TRUE(finish->NeedTransite);
}

// Each transition as the shared shape sees it: how it is fired, and the event it listens to.
struct ShapeCase {
    const char* name;
    const char* field;  // where it holds its collaborator
    std::function<bw::Transition*(FlowTest&)> transition;
    std::function<void(FlowTest&)> fire;
    std::function<size_t(FlowTest&)> listeners;
    std::function<eng::Object&(FlowTest&)> collaborator;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTest : public FlowTest, public ::testing::WithParamInterface<ShapeCase> {
public:
    void SetUp() override {
        FlowTest::SetUp();
        flow->setActive(true);
        frames(1);
    }
    bw::Transition& transition() { return *GetParam().transition(*this); }
    size_t listeners() { return GetParam().listeners(*this); }
    void fire() { GetParam().fire(*this); }
};

size_t waveListeners(FlowTest& t) { return t.generator->WaveDestroyed.size(); }
eng::Object& generatorObject(FlowTest& t) { return t.generator->object(); }

const ShapeCase kShapeCases[] = {
    {"StartNextWave", "_wavesGenerator", [](FlowTest& t) -> bw::Transition* { return t.next; },
     [](FlowTest& t) {
         WavesGeneratorTestAccess::Plan(*t.generator, 3);
         WavesGeneratorTestAccess::Generate(*t.generator);
         t.destroyWave();
     },
     waveListeners, generatorObject},
    {"Finish", "_wavesGenerator", [](FlowTest& t) -> bw::Transition* { return t.finish; },
     [](FlowTest& t) { t.destroyWave(); }, waveListeners, generatorObject},
    {"GameOver", "_player", [](FlowTest& t) -> bw::Transition* { return t.over; },
     [](FlowTest& t) { t.killHero(); }, [](FlowTest& t) { return t.hero->Died.size(); },
     [](FlowTest& t) -> eng::Object& { return t.hero->object(); }},
};

TEST_P(ShapeTest, ListensOnlyWhileEnabledAndOnceHoweverOftenEntered) {
    const size_t before = listeners();
    for (int entry = 0; entry < 3; ++entry) {
        transition().setEnabled(true);
        EXPECT_EQ(listeners(), before + 1) << "entry " << entry;
        transition().setEnabled(false);
        EXPECT_EQ(listeners(), before) << "entry " << entry;
    }
    fire();
    EXPECT_FALSE(transition().NeedTransite) << "an event after disabling sets nothing";
    transition().setEnabled(true);
    fire();
    EXPECT_TRUE(transition().NeedTransite);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_P(ShapeTest, ACollaboratorDestroyedFirstLeavesTheLeavingQuietAndIsReportedOnTheNextEntry) {
    transition().setEnabled(true);
    frames(1);
    GetParam().collaborator(*this).destroy();
    frames(1);
    transition().setEnabled(false);
    frames(1);
    EXPECT_EQ(errors(), 0) << logText();
    transition().setEnabled(true);
    EXPECT_EQ(errors(), 1);
    EXPECT_NE(logText().find(GetParam().field), std::string::npos) << logText();
    EXPECT_FALSE(transition().NeedTransite);
}

INSTANTIATE_TEST_SUITE_P(Flow, ShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow_test

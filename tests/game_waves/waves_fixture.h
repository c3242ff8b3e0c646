#pragma once
// Wave scenes built in code: generators, waves with their timers, stages, groups and their hidden
// enemies (each with a behaviour driver placed disabled and a die effect that hides it), a hero
// with as many colliders as a test wants, and spell groups with their spawn points.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"
#include "game/core/game_facts.h"
#include "game/core/state.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/journal.h"
#include "tests/game_support/wiring.h"

namespace bw {
class BossEnemyGroup;
class Enemy;
class EnemiesGroup;
class EnemiesWave;
class EnemyStateMachine;
class Player;
class SpellGroup;
class SpellGroupSpawner;
class WaveStage;
class WavesGenerator;
}  // namespace bw

namespace waves_test {

using game_testing::Journal;
using game_testing::setField;

// An enemy template laid out as the shipped ones are: its driver placed disabled with one
// StandState, 10 health, a die effect that hides it, a pop-in; placed 2 units ahead of its origin.
inline constexpr const char* kGruntTemplate = "templates/grunt.json";

// An enemy's only state: it stands where it is. Entered means the enemy's behaviour started.
class StandState : public bw::State {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::State::declareFields(f);
    }
    ~StandState() override;
};

// What the content checks said, one line each: "<object path>: error: <message>".
class RecordingCheck : public eng::ContentCheck {
public:
    void error(const std::string& message) override { lines.push_back(at + ": error: " + message); }
    void warning(const std::string& message) override { lines.push_back(at + ": warning: " + message); }
    std::string at;
    std::vector<std::string> lines;
};

// Runs the declared check of every component under `roots`, depth first.
std::vector<std::string> checkAll(const std::vector<const eng::Object*>& roots);

struct TestEnemy {
    eng::Object* object = nullptr;
    bw::Enemy* enemy = nullptr;
    bw::EnemyStateMachine* machine = nullptr;
};

struct TestGroup {
    eng::Object* object = nullptr;
    bw::EnemiesGroup* group = nullptr;
    std::vector<TestEnemy> enemies;
};

struct TestWave {
    eng::Object* object = nullptr;
    bw::EnemiesWave* wave = nullptr;
    std::vector<bw::WaveStage*> stages;
    std::vector<TestGroup> groups;  // one per stage
};

class WavesTest : public game_testing::GameTest {
protected:
    WavesTest();
    ~WavesTest() override;

    // A named object under `parent` (a root without one).
    eng::Object& node(const std::string& name, eng::Object* parent = nullptr);
    // A hidden enemy under `parent` with 10 health.
    TestEnemy makeEnemy(eng::Object& parent, const std::string& name);
    // A group under `parent` with `enemies` hidden enemies named <name>E0, <name>E1 ...
    TestGroup makeGroup(eng::Object& parent, const std::string& name, int enemies, bool activeAtStart = true);
    // A wave (with its own Timer) under `parent` of `stages` stages, each of one group of one enemy.
    TestWave makeWave(eng::Object& parent, const std::string& name, int stages, float activatingDelay = 10.f);
    // The hero "Hero" at `position`, on the Player layer, with a kinematic body and `colliders`
    // solid colliders on his own object.
    bw::Player& makeHero(glm::vec3 position, int colliders = 1);

    // Every shown enemy of the group dies.
    static void kill(const TestGroup& group);
    static bool shown(const TestEnemy& enemy);
    static bool started(const TestEnemy& enemy);

    // The facts of that kind published so far.
    std::vector<bw::GameFact> facts(bw::FactKind kind) const;

    eng::Object* hero = nullptr;
};

}  // namespace waves_test

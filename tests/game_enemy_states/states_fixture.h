#pragma once
// Enemies with their behaviour states wired in code, walking a real navmesh: a 40 x 40 floor (top
// at y = 0, solid for physics too), an enemy with agent, animator ("Speed"), kinematic body,
// sight and reach volumes, a blinker, damage numbers and a die effect, and a hero. Every state
// and transition is added disabled and wired by its declared fields, as a template would be.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/core/state.h"
#include "game/core/transition.h"
#include "tests/game_support/counting_effect.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/hand_transition.h"
#include "tests/game_support/wiring.h"

namespace eng {
class Animator;
class NavAgent;
class Rigidbody;
}  // namespace eng

namespace bw {
class AttackStarter;
class Enemy;
class EnemyStateMachine;
class EnemyVisibilityRange;
class Player;
}  // namespace bw

namespace states_test {

using game_testing::CountingEffect;
using game_testing::HandTransition;
using game_testing::refTo;
using game_testing::setField;

// A state with no work of its own: the first state of an enemy whose test drives no behaviour.
class StandState : public bw::State {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::State::declareFields(f);
    }
};

struct Rig {
    eng::Object* object = nullptr;
    bw::Enemy* enemy = nullptr;
    bw::EnemyStateMachine* machine = nullptr;
    eng::NavAgent* agent = nullptr;
    eng::Animator* animator = nullptr;
    eng::Rigidbody* body = nullptr;
    bw::EnemyVisibilityRange* sight = nullptr;
    bw::AttackStarter* reach = nullptr;
    int* dieEffectRuns = nullptr;  // with the counting die effect only
    bool hasFirstState = false;
};

struct RigOptions {
    glm::vec3 position{0.f};
    float yawDegrees = 0.f;
    float health = 10.f;
    float sightRadius = 6.f;
    float reachRadius = 1.5f;
    bool ragdoll = false;  // RagdollActivator (hides the enemy on death) instead of the counting effect
};

class StatesTest : public game_testing::GameTest {
protected:
    StatesTest();

    // The enemy "Enemy". `wire` runs while the object is still inactive: it adds the states and
    // transitions (with `add`) and wires them; `first` names the machine's first state (a
    // StandState when it names none).
    Rig makeEnemy(const RigOptions& options, const std::function<void(Rig&)>& wire = {});
    // The hero "Hero": Player, kinematic body and a solid box.
    bw::Player& makeHero(glm::vec3 position);

    // A component added disabled, as every state and transition is placed.
    template <class T>
    static T* add(eng::Object& object) {
        return game_testing::addDisabled<T>(object);
    }
    static void first(Rig& rig, bw::State& state);
    static void transitions(bw::State& state, const std::vector<bw::Transition*>& list);
    static void target(bw::Transition& transition, bw::State& state);
};

// The angle in degrees, in the horizontal plane, between the object's forward and `direction`.
float yawOffDegrees(const eng::Object& object, glm::vec3 direction);
float flatDistance(glm::vec3 a, glm::vec3 b);

}  // namespace states_test

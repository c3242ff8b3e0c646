#pragma once
// Enemies built in code in a TestWorld: an Enemy with a recording die effect, a blinker on a red
// body and the damage-number template from a temporary content folder; a hero with real
// colliders; and one journal into which every listener, effect and test state writes in the
// order things happen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/state.h"
#include "game/core/transition.h"
#include "game/effects/ieffect.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/hand_transition.h"
#include "tests/game_support/journal.h"
#include "tests/game_support/wiring.h"

namespace eng {
class MeshRenderer;
}

namespace bw {
class Enemy;
class EnemyStateMachine;
class Player;
}  // namespace bw

namespace enemy_test {

using game_testing::HandTransition;
using game_testing::Journal;
using game_testing::setField;

// Six significant digits, as the health fractions in the journal need.
std::string Text(float v);
std::string Text(glm::vec3 v);

// A die effect that records how it was run, leaves a "Burst" object behind and reports it
// through Activated, and can hide the enemy as the real effects do.
class RecordingEffect : public eng::Component, public bw::IEffect {
public:
    void Activate(glm::vec3 attackPosition) override;
    void Activate(glm::vec3 position, float force, float radius) override;

    Journal* journal = nullptr;
    bool hideEnemy = false;
    glm::vec3 burstAt{5.f, 1.f, 5.f};
    eng::Ref<eng::Object> burst;

private:
    void LeaveBurst();
};

// Writes every event of its enemy into the journal; subscribes when enabled, like the states.
class EnemyListener : public eng::Component {
public:
    void onEnable() override;
    void onDisable() override;

    eng::Ref<bw::Enemy> enemy;
    Journal* journal = nullptr;

private:
    void OnHealth(float v);
    void OnFreed(float v);
    void OnDied();
    void OnCaptured();
    void OnPushed(glm::vec3 p);
};

// A state that writes its entry and exit work into the journal.
class JournalState : public bw::State {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::State::declareFields(f);
    }
    void onEnable() override;
    void onDisable() override;
    std::string name;
    Journal* journal = nullptr;
};

// A transition that, like a death transition, listens to its enemy's Died while enabled and
// notes what the driver looked like when the death reached it.
class DeathWatchTransition : public bw::Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::Transition::declareFields(f);
    }
    void onEnable() override;
    void onDisable() override;
    eng::Ref<bw::Enemy> enemy;
    eng::Ref<bw::EnemyStateMachine> machine;
    Journal* journal = nullptr;

private:
    void OnDied();
};

struct EnemyOptions {
    float health = 10.f;
    bool dieEffect = true;
    bool blinker = true;
    bool numbers = true;
    glm::vec3 popUpOffset{0.f};
    glm::vec3 position{0.f};
    glm::vec3 eulerDegrees{0.f};
};

struct EnemyParts {
    eng::Object* object = nullptr;
    bw::Enemy* enemy = nullptr;
    RecordingEffect* effect = nullptr;
    eng::MeshRenderer* body = nullptr;
    EnemyListener* listener = nullptr;
};

// Damage numbers (objects with PopUpText) right under `parent`, in creation order.
std::vector<eng::Object*> numbersUnder(const eng::Object& parent);
std::string numberText(const eng::Object& number);
// The texts of the numbers right under `parent`.
std::vector<std::string> numberTexts(const eng::Object& parent);

inline const glm::vec4 kBodyColour{1.f, 0.f, 0.f, 1.f};

class EnemyTest : public game_testing::GameTest {
protected:
    EnemyTest();
    ~EnemyTest() override;

    // The enemy object "Enemy" (kinematic body, capsule, Enemy, die effect, red renderer and
    // blinker as the options say, listener last). `configure` runs before the object becomes
    // active, to add more components and set fields.
    EnemyParts makeEnemy(const EnemyOptions& options = {}, const std::function<void(eng::Object&)>& configure = {});
    // The hero "Hero" at `position`: Player, kinematic body, a solid box on his root.
    bw::Player& makeHero(glm::vec3 position);
    // Returns isDie, which starts as isDieBefore.
    bool hit(bw::Enemy& enemy, float damage, glm::vec3 from, bool isPushed, bool isDieBefore);

    Journal journal;  // outlives the world: states write into it while the scene unloads
};

}  // namespace enemy_test

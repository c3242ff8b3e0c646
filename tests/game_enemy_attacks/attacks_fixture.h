#pragma once
// Enemies with their weapons and attack states wired in code, as a template would wire them: a
// sword hitter and a bow on the enemy root next to an animator whose clips call the weapons'
// animation events, reach and sight volumes, and the attack states and router placed disabled.
// The hero is a Player with a kinematic body and a solid box 2.4 units tall. Frames are stepped
// headless at 1/60 s.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace eng {
class Animator;
}

namespace bw {
class Arrow;
class AttackStarter;
class AttacksRouter;
class BowShooter;
class Enemy;
class EnemySwordHitter;
class EnemyVisibilityRange;
class HitState;
class Player;
class PursuitState;
class ShootState;
}  // namespace bw

namespace attacks_test {

using game_testing::setField;

struct Rig {
    eng::Object* object = nullptr;
    bw::Enemy* enemy = nullptr;
    eng::Animator* animator = nullptr;
    bw::EnemySwordHitter* sword = nullptr;
    bw::BowShooter* bow = nullptr;
    bw::AttackStarter* reach = nullptr;
    bw::EnemyVisibilityRange* sight = nullptr;
    bw::HitState* hitState = nullptr;
    bw::ShootState* shootState = nullptr;
    bw::AttacksRouter* router = nullptr;
    bw::PursuitState* pursuitState = nullptr;
};

struct RigOptions {
    float damage = 7.f;
    float sightRadius = 12.f;
    float reachRadius = 1.5f;
    bool rotateToTarget = false;
    std::string arrowTemplate = "templates/arrow.json";
};

// Where the rig's parts sit, relative to the enemy at the origin facing +Z.
inline const glm::vec3 kBladeCentre{0.f, 1.f, 1.f};  // sword sphere of radius 1
inline const glm::vec3 kArrowStart{0.f, 1.3f, 0.6f};

class AttacksTest : public game_testing::GameTest {
protected:
    AttacksTest();

    // The enemy "Enemy" at the origin facing +Z. `wire` runs while it is still inactive, to add
    // a driver and transitions.
    Rig makeEnemy(const RigOptions& options = {}, const std::function<void(Rig&)>& wire = {});
    // The hero "Hero" standing at `position`; `twoColliders` adds a second solid collider on a
    // child, inside the first.
    bw::Player& makeHero(glm::vec3 position, bool twoColliders = false);
    // A static solid box; `isWall` puts Walls on it.
    eng::Object* makeBlock(const char* name, glm::vec3 position, glm::vec3 size, bool isWall);
    // A copy of the arrow template at `from`, shot at `target`.
    bw::Arrow& shootArrow(glm::vec3 from, glm::vec3 target, float damage,
                          const std::string& arrowTemplate = "templates/arrow.json");

    // Objects named `name` among the scene's roots that are not being destroyed.
    int liveRoots(const std::string& name) const { return static_cast<int>(roots(name).size()); }
};

}  // namespace attacks_test

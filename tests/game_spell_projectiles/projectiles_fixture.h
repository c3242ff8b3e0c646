#pragma once
// Projectile scenes built in code in a TestWorld with a temporary content folder: enemies with a
// die effect that records how they died, a blinker and damage numbers; projectile templates
// written as JSON and fired the way a launcher fires them.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/damage_cause.h"
#include "tests/game_support/enemy_builder.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/journal.h"
#include "tests/game_support/wiring.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace bw {
class Enemy;
}

namespace projectiles_test {

using game_testing::Journal;
using game_testing::kEnemyLayer;
using game_testing::kEnemyMask;
using game_testing::setField;
using game_testing::Text;

struct EnemyParts {
    eng::Object* object = nullptr;
    bw::Enemy* enemy = nullptr;
    eng::Rigidbody* body = nullptr;
    std::shared_ptr<int> captured = std::make_shared<int>(0);  // times Captured was raised
    std::shared_ptr<Journal> hits = std::make_shared<Journal>();  // "<health>" after each applied hit
    std::shared_ptr<Journal> pushes = std::make_shared<Journal>();  // attack positions of Pushed
};

struct EnemyOptions {
    glm::vec3 position{0.f};
    float health = 100.f;
    bool dynamic = false;  // a free body without gravity
    float mass = 1.f;
    int layer = kEnemyLayer;
};

struct Shot {
    int damage = 10;
    float speed = 0.f;
    eng::Transform* parent = nullptr;
    bw::Enemy* target = nullptr;
    glm::vec3 targetPosition{0.f};
    bool targeted = false;  // SetTarget / SetTargetPosition as a targeted launcher calls them
    bw::DamageCause cause = bw::DamageCause::Spell;  // the launcher's
};

class ProjectilesTest : public game_testing::GameTest {
protected:
    // shippedContent: the game's own content folder instead of a temporary one.
    explicit ProjectilesTest(bool shippedContent = false);
    ~ProjectilesTest() override;

    // An enemy "name": a capsule (radius 0.5, height 2), a body, a die effect writing into
    // `deaths`, a blinker and damage numbers.
    EnemyParts makeEnemy(const std::string& name, const EnemyOptions& options = {});
    // Writes templates/<name>.json with `root` as its root.
    void writeTemplate(const std::string& name, const nlohmann::json& root);
    // A copy of templates/<name>.json at position, unrotated, set up as a launcher sets it up.
    eng::Object* fire(const std::string& name, glm::vec3 position, const Shot& shot = {});
    // The causes of the Damaged facts of that enemy so far, by name ("ability").
    Journal causesOfHits(const EnemyParts& enemy) const;
    // Adds `count` more solid colliders to the enemy's own object.
    static void addColliders(const EnemyParts& enemy, int count);

    std::string numberTemplate = game_testing::kNumberTemplate;
    Journal deaths;
};

// A projectile object's parts in JSON: a kinematic body and a trigger sphere, then `components`.
nlohmann::json ProjectileRoot(const std::string& name, float radius, const nlohmann::json& components,
                              const nlohmann::json& children = nlohmann::json::array());

}  // namespace projectiles_test

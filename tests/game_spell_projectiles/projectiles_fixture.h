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
#include "game/effects/ieffect.h"
#include "tests/support/test_world.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace bw {
class Enemy;
}

namespace projectiles_test {

using Journal = std::vector<std::string>;

std::string Text(float v);
std::string Text(glm::vec3 v);

// Sets a declared field the way a scene file does; object references are absolute scene paths.
void setField(eng::Component& component, const char* field, const nlohmann::json& value);

// A die effect that writes "<enemy> blow <position>" or "<enemy> explosion <position> <force>
// <radius>" into the journal of the running test.
class DeathJournal : public eng::Component, public bw::IEffect {
public:
    void Activate(glm::vec3 attackPosition) override;
    void Activate(glm::vec3 position, float force, float radius) override;
};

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
    int layer = 9;
};

inline constexpr int kEnemyLayer = 9;
inline constexpr int kEnemyMask = 1 << kEnemyLayer;

struct Shot {
    int damage = 10;
    float speed = 0.f;
    eng::Transform* parent = nullptr;
    bw::Enemy* target = nullptr;
    glm::vec3 targetPosition{0.f};
    bool targeted = false;  // SetTarget / SetTargetPosition as a targeted launcher calls them
};

class ProjectilesTest : public ::testing::Test {
protected:
    // shippedContent: the game's own content folder instead of a temporary one.
    explicit ProjectilesTest(bool shippedContent = false);

    // An enemy "name": a capsule (radius 0.5, height 2), a body, the journal die effect, a
    // blinker and damage numbers.
    EnemyParts makeEnemy(const std::string& name, const EnemyOptions& options = {});
    // A static box.
    eng::Object& makeBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer, bool trigger = false);
    // Writes templates/<name>.json with `root` as its root.
    void writeTemplate(const std::string& name, const nlohmann::json& root);
    // A copy of templates/<name>.json at position, unrotated, set up as a launcher sets it up.
    eng::Object* fire(const std::string& name, glm::vec3 position, const Shot& shot = {});
    std::vector<eng::Object*> roots(const std::string& name) const;
    void frames(int n, float dt = 1.f / 60.f) { tw->frames(n, dt); }
    void runFor(float seconds);
    int errors() const;
    double now() const;

    testing_support::TempDir content;
    std::string numberTemplate = "templates/number.json";
    Journal deaths;
    std::unique_ptr<testing_support::TestWorld> tw;
    eng::Scene* scene = nullptr;

private:
    void write(const std::string& relative, const std::string& text) const;
};

// A projectile object's parts in JSON: a kinematic body and a trigger sphere, then `components`.
nlohmann::json ProjectileRoot(const std::string& name, float radius, const nlohmann::json& components,
                              const nlohmann::json& children = nlohmann::json::array());

}  // namespace projectiles_test

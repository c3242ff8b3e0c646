#pragma once
// An enemy built in code as its template would build it: a body, a capsule, the Enemy with its
// damage numbers, a die effect, a renderer and the blinker that flashes it. The object is left
// inactive so the caller can add its own parts (weapons, states, listeners) before the creation
// hooks run; activating it is the caller's last step.
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "tests/game_support/content_dir.h"

namespace eng {
class CapsuleCollider;
class MeshRenderer;
class Rigidbody;
}  // namespace eng

namespace bw {
class Enemy;
}

namespace game_testing {

inline constexpr int kEnemyLayer = 9;  // "Enemy" in the game's layers
inline constexpr int kEnemyMask = 1 << kEnemyLayer;

struct EnemySetup {
    std::string name = "Enemy";
    glm::vec3 position{0.f};
    glm::vec3 eulerDegrees{0.f};
    int layer = 0;
    bool dynamic = false;       // a free body (still without gravity) that forces move
    float mass = 1.f;
    bool upright = false;       // the body's rotation frozen on every axis
    bool feetAtOrigin = false;  // a capsule of radius 0.4 standing on the origin, not centred on it
    std::optional<float> health;  // the Enemy's own default when unset
    std::string numberTemplate = kNumberTemplate;  // no damage numbers when empty
    bool blinker = true;
    // Parts placed before the Enemy, such as an agent and an animator.
    std::function<void(eng::Object&)> beforeEnemy;
    // Adds the die effect, right after the Enemy; none when empty.
    std::function<void(eng::Object&)> dieEffect;
};

struct EnemyBody {
    eng::Object* object = nullptr;
    eng::Rigidbody* body = nullptr;
    eng::CapsuleCollider* capsule = nullptr;
    bw::Enemy* enemy = nullptr;
    eng::MeshRenderer* renderer = nullptr;
};

// The enemy of `setup`, inactive.
EnemyBody buildEnemy(eng::Scene& scene, const EnemySetup& setup);

}  // namespace game_testing

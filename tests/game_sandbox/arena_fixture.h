#pragma once
// The game's own hero and enemy templates in a small arena built in code: a 40 x 40 floor with a
// navmesh, stepped headless at 1/60 s. Helpers spawn templates, run game time, and drive the
// hero's strikes the way the attack controller will (run at the enemy, strike on arrival).
#include <functional>
#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/shipped_templates.h"

namespace bw {
class Enemy;
class Player;
class PlayerMover;
class PlayerSwordHitter;
class RunStats;
}  // namespace bw

namespace sandbox_test {

inline constexpr const char* kHero = game_testing::kShippedHero;
inline constexpr const char* kSwordEnemy = game_testing::kShippedSwordEnemy;
inline constexpr const char* kBowEnemy = game_testing::kShippedBowEnemy;
inline constexpr const char* kBoss = game_testing::kShippedBoss;

class ArenaTest : public game_testing::GameTest {
protected:
    ArenaTest();

    // A clone of a content template at `position`, turned `yawDegrees` about the vertical.
    eng::Object& spawn(const std::string& templatePath, glm::vec3 position, float yawDegrees = 0.f,
                       const std::string& name = {});
    bw::Player& spawnHero(glm::vec3 position = glm::vec3(0.f), float yawDegrees = 0.f);
    // An enemy clone; with a hero, it is handed him and its behaviour is started.
    bw::Enemy& spawnEnemy(const std::string& templatePath, glm::vec3 position, float yawDegrees, bw::Player* hero);

    // A solid block the navmesh goes around (the navmesh is built again); call before spawning agents.
    void addObstacle(glm::vec3 centre, glm::vec3 size);

    // Steps until `done` holds or `seconds` of game time have passed; true when it held. Unlike
    // GameTest's, `done` is asked before the first step, so what already holds takes no frame.
    bool runUntil(const std::function<bool()>& done, float seconds);
    // One base strike at the enemy: run at it until within attack distance, strike, wait for the
    // strike's end and hand the hero back to joystick control. False when it did not finish in 4 s.
    bool strikeAt(bw::Enemy& enemy, float damage);

    bw::RunStats& stats() const;

    eng::Ref<bw::Player> hero;
};

}  // namespace sandbox_test

#pragma once
// A small arena built in code: a floor, optionally a main camera, the hero cloned from a
// template in a temporary content folder (Player, dynamic body, capsule, animator with a tiny
// strike controller, jumper, mover, sword hitter and a sword with its effects) and enemies
// cloned from an enemy template. One physics step per frame.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/effects/ieffect.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_jumper.h"
#include "game/player/player_mover.h"
#include "game/player/player_sword.h"
#include "game/player/player_sword_hitter.h"
#include "tests/game_support/game_test.h"

namespace moves_test {

// The enemies' die effect: records each blow and hides the enemy, as a ragdoll would.
class DieEffectProbe : public eng::Component, public bw::IEffect {
public:
    void Activate(glm::vec3 attackPosition) override;
    void Activate(glm::vec3 position, float force, float radius) override;
    std::vector<glm::vec3> blows;
};

// Everything an enemy reported.
struct EnemyLog {
    std::vector<float> health;  // HealthChanged fractions
    std::vector<glm::vec3> pushes;
    int deaths = 0;
};

class MovesTest : public game_testing::GameTest {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr float kHeroSpeed = 5.f;  // the Speed stat of the test bundle
    static constexpr float kSwordReach = 1.5f;

    MovesTest();
    ~MovesTest() override;

    // A main camera turned to this yaw (degrees); make it before the hero.
    eng::Object& camera(float yaw);
    // The hero at p facing +Z; its start-up has not run yet.
    bw::Player& spawnHero(glm::vec3 p = glm::vec3(0.f));
    // An enemy standing at p (origin at its feet) with that much health.
    bw::Enemy& spawnEnemy(glm::vec3 p, float health = 100.f, const std::string& name = "Enemy");
    void steps(int n) { frames(n, kStep); }

    bw::PlayerMover& mover() const { return *hero->getComponent<bw::PlayerMover>(); }
    bw::PlayerJumper& jumper() const { return *hero->getComponent<bw::PlayerJumper>(); }
    bw::PlayerSwordHitter& hitter() const { return *hero->getComponent<bw::PlayerSwordHitter>(); }
    bw::PlayerSword& sword() const { return *hero->find("Sword")->getComponent<bw::PlayerSword>(); }
    eng::Rigidbody& body() const { return *hero->getComponent<eng::Rigidbody>(); }
    eng::Animator& animator() const { return *hero->getComponent<eng::Animator>(); }
    eng::ParticleSystem& effect(const std::string& path) const;
    glm::vec3 heroPosition() const { return hero->transform().position(); }
    const EnemyLog& logOf(const bw::Enemy& enemy) const;

    std::vector<std::unique_ptr<EnemyLog>> logs_;  // outlives the world whose events fill it
    std::vector<const bw::Enemy*> logged_;
    eng::Object* hero = nullptr;

private:
    std::string enemyTemplate(float health);
};

}  // namespace moves_test

// The hero template's strikes against the game's enemy templates: every strike clip arms the
// blade once, lands one blow on an enemy standing at attack distance and ends once; strikes
// triggered at enemies push them back and kill them into ragdolls; the boss breaks apart.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/core/run_stats.h"
#include "game/effects/explosion.h"
#include "game/effects/ragdoll_activator.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/enemies/stun_state.h"
#include "game/player/math_func.h"
#include "game/player/player.h"
#include "game/player/player_mover.h"
#include "game/player/player_sword_hitter.h"
#include "tests/game_sandbox/arena_fixture.h"

namespace {

using sandbox_test::ArenaTest;
using sandbox_test::kBoss;
using sandbox_test::kBowEnemy;
using sandbox_test::kSwordEnemy;

struct Hits {
    std::vector<float> health;  // HealthChanged fractions
    std::vector<glm::vec3> pushes;
    float distanceAtPush = 0.f;  // from the blow, horizontally, at the last push
    int deaths = 0;
};

Hits& Watch(bw::Enemy& enemy, std::map<const bw::Enemy*, Hits>& into) {
    Hits& hits = into[&enemy];
    eng::Ref<bw::Enemy> self = &enemy;
    enemy.HealthChanged.add([&hits](float f) { hits.health.push_back(f); });
    enemy.Pushed.add([&hits, self](glm::vec3 p) {
        hits.pushes.push_back(p);
        hits.distanceAtPush = bw::MathFunc::GetProjectonDistance(p, self->transform().position());
    });
    enemy.Died.add([&hits] { ++hits.deaths; });
    return hits;
}

enum class Kind { Base, Auto, Rage };
struct StrikeCase {
    Kind kind;
    int number;  // the animator's AttackNumber (0 for the jump strike)
};

class HeroStrikeClips : public ArenaTest, public ::testing::WithParamInterface<StrikeCase> {};

// The enemy stands still (its behaviour is not started) straight ahead of the hero: at attack
// distance for the strikes on the spot, farther off for the jump strike.
TEST_P(HeroStrikeClips, ArmsOnceLandsOneBlowAndEnds) {
    const StrikeCase c = GetParam();
    bw::Player& player = spawnHero();
    bw::Enemy& enemy = spawnEnemy(kSwordEnemy, {0.f, 0.f, c.kind == Kind::Rage ? 5.f : 1.3f}, 180.f, nullptr);
    std::map<const bw::Enemy*, Hits> watched;
    Hits& hits = Watch(enemy, watched);
    auto& hitter = *player.getComponent<bw::PlayerSwordHitter>();
    auto& mover = *player.getComponent<bw::PlayerMover>();
    auto& animator = *player.getComponent<eng::Animator>();
    int ended = 0, struck = 0;
    hitter.HitEnded.add([&ended] { ++ended; });
    hitter.TargetHited.add([&struck] { ++struck; });
    tw->frames(2);

    if (c.kind == Kind::Rage) {
        mover.AttackDistanceReached.add([&hitter] { hitter.StartRageAttack(); });
        hitter.StartMoveToRageAttack(10.f, false);
        mover.JumpToEnemy(enemy);
    } else {
        if (c.kind == Kind::Base) hitter.StartBaseAttack(10.f, false);
        else hitter.StartAutoAttack(10.f, false);
        animator.setInt("AttackNumber", c.number);  // this clip, not the drawn one
    }
    tw->frames(3);
    const std::string playing = animator.currentStateName();
    runFor(1.5f);

    EXPECT_EQ(playing, c.kind == Kind::Rage ? "Rage" : (c.kind == Kind::Base ? "Strike" : "Auto") + std::to_string(c.number));
    EXPECT_EQ(ended, 1) << "EndHit once";
    EXPECT_EQ(struck, 1) << "the blade reached the enemy once";
    ASSERT_EQ(hits.health.size(), 1u);
    EXPECT_FLOAT_EQ(enemy.Health(), 30.f);
    EXPECT_EQ(hits.pushes.size(), 1u) << "a blade hit asks for a push";
    EXPECT_EQ(errors(), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(EveryStrike, HeroStrikeClips,
                         ::testing::Values(StrikeCase{Kind::Base, 1}, StrikeCase{Kind::Base, 2},
                                           StrikeCase{Kind::Base, 3}, StrikeCase{Kind::Base, 4},
                                           StrikeCase{Kind::Base, 5}, StrikeCase{Kind::Auto, 6},
                                           StrikeCase{Kind::Auto, 7}, StrikeCase{Kind::Auto, 8},
                                           StrikeCase{Kind::Rage, 0}),
                         [](const auto& info) {
                             const StrikeCase& c = info.param;
                             return c.kind == Kind::Rage ? std::string("Rage")
                                                         : (c.kind == Kind::Base ? "Base" : "Auto") + std::to_string(c.number);
                         });

using HeroFight = ArenaTest;

struct Fighter {
    eng::Ref<bw::Enemy> enemy;
    eng::Ref<eng::Object> ragdoll;  // its limbs' container, once it died
    size_t pushesChecked = 0;
    bool ragdollChecked = false;
};

// Two sword enemies and an archer that fight back. The hero strikes the nearest one until all are
// down (a strike at a crowd may land on a neighbour). Every first blow pushes its enemy into a
// stun, sliding it away from the blow; every second kills it into a ragdoll flung away from the
// hero; Died comes once each.
TEST_F(HeroFight, StrikesPushAndKillEnemiesIntoRagdolls) {
    bw::Player& player = spawnHero();
    std::map<const bw::Enemy*, Hits> watched;
    std::vector<Fighter> fighters;
    for (auto [path, position, yaw] : {std::tuple{kSwordEnemy, glm::vec3(-2.5f, 0.f, 4.f), 150.f},
                                       std::tuple{kSwordEnemy, glm::vec3(2.5f, 0.f, 4.f), 210.f},
                                       std::tuple{kBowEnemy, glm::vec3(0.f, 0.f, 6.f), 180.f}}) {
        bw::Enemy& enemy = spawnEnemy(path, position, yaw, &player);
        Watch(enemy, watched);
        fighters.push_back({&enemy});
    }
    for (Fighter& f : fighters) {
        Fighter* self = &f;
        f.enemy->Died.add([self] { self->ragdoll = self->enemy->object().find("Body"); });
    }
    runFor(0.5f);

    auto nearestAlive = [&]() -> bw::Enemy* {
        bw::Enemy* best = nullptr;
        float bestDistance = 1e9f;
        for (Fighter& f : fighters) {
            if (watched[f.enemy.get()].deaths) continue;
            const float d = bw::MathFunc::GetProjectonDistance(player.transform().position(), f.enemy->transform().position());
            if (d < bestDistance) bestDistance = d, best = f.enemy.get();
        }
        return best;
    };
    int strikes = 0;
    while (bw::Enemy* target = nearestAlive()) {
        ASSERT_LT(strikes++, 20) << "the fight does not end";
        ASSERT_TRUE(strikeAt(*target, 20.f));
        for (Fighter& f : fighters) {
            bw::Enemy& enemy = *f.enemy;
            const Hits& hits = watched[&enemy];
            const std::string name = enemy.object().name();
            if (hits.pushes.size() > f.pushesChecked && !hits.deaths) {
                f.pushesChecked = hits.pushes.size();
                auto& machine = *enemy.getComponent<bw::EnemyStateMachine>();
                EXPECT_NE(dynamic_cast<bw::StunState*>(machine.CurrentState()), nullptr) << name << " is stunned";
                runFor(0.2f);
                const float away = bw::MathFunc::GetProjectonDistance(hits.pushes.back(), enemy.transform().position());
                EXPECT_GT(away - hits.distanceAtPush, 2.f) << name << " is knocked back from the blow";
            }
            if (hits.deaths && !f.ragdollChecked) {
                f.ragdollChecked = true;
                EXPECT_EQ(hits.health.size(), 2u) << name;
                EXPECT_FALSE(enemy.object().activeInHierarchy()) << name;
                EXPECT_TRUE(enemy.getComponent<bw::RagdollActivator>()->IsActivated());
                ASSERT_TRUE(f.ragdoll) << name;
                EXPECT_EQ(f.ragdoll->parent(), nullptr) << "the body is left in the world";
                std::vector<eng::Rigidbody*> limbs = f.ragdoll->getComponentsInChildren<eng::Rigidbody>();
                ASSERT_EQ(limbs.size(), 6u);
                auto meanDistance = [&] {
                    float sum = 0.f;
                    for (eng::Rigidbody* limb : limbs)
                        sum += bw::MathFunc::GetProjectonDistance(player.transform().position(), limb->transform().position());
                    return sum / static_cast<float>(limbs.size());
                };
                for (eng::Rigidbody* limb : limbs) EXPECT_FALSE(limb->isKinematic);
                const float spread = meanDistance();
                runFor(0.25f);
                EXPECT_GT(meanDistance() - spread, 0.5f) << name << "'s limbs fly away from the blow";
            }
        }
    }
    for (Fighter& f : fighters) {
        const Hits& hits = watched[f.enemy.get()];
        EXPECT_EQ(hits.deaths, 1);
        EXPECT_EQ(hits.pushes.size(), 1u) << "the first blow pushed, the killing one does not";
        EXPECT_TRUE(f.ragdollChecked);
        // Blows on the dead change nothing and raise no second death.
        bool isDie = false;
        static_cast<bw::IDamageable&>(*f.enemy).TryTakeDamage(20.f, player.transform().position(), isDie, true);
        EXPECT_FALSE(isDie);
        EXPECT_EQ(hits.deaths, 1);
    }
    EXPECT_EQ(stats().EnemiesKilled(), 3);
    EXPECT_EQ(stats().EnemiesAlive(), 0);
    EXPECT_FLOAT_EQ(stats().DamageToEnemies(), 40.f + 40.f + 40.f);
    // The limbs fall onto the floor and come to rest there (the bodies of the enemies killed
    // early in the fight may be gone already).
    runFor(3.f);
    int lying = 0;
    for (Fighter& f : fighters) {
        if (!f.ragdoll) continue;
        ++lying;
        for (eng::Rigidbody* limb : f.ragdoll->getComponentsInChildren<eng::Rigidbody>()) {
            EXPECT_GT(limb->transform().position().y, -0.05f) << "on the floor, not through it";
            EXPECT_LT(glm::length(limb->velocity()), 1.f) << "at rest";
        }
    }
    EXPECT_GE(lying, 1) << "the last one killed still lies there";
    runFor(2.f);
    for (Fighter& f : fighters) EXPECT_FALSE(f.ragdoll) << "the ragdoll is removed after 5 s";
    EXPECT_EQ(errors(), 0) << logText();
}

// The boss takes a dozen base strikes, shrugs off the pushes (a short stagger), and breaks apart.
TEST_F(HeroFight, TheBossTakesManyStrikesAndBreaksApart) {
    bw::Player& player = spawnHero();
    std::map<const bw::Enemy*, Hits> watched;
    bw::Enemy& boss = spawnEnemy(kBoss, {0.f, 0.f, 5.f}, 180.f, &player);
    const Hits& hits = Watch(boss, watched);
    eng::Ref<eng::Object> parts = boss.object().find("Parts");
    ASSERT_TRUE(parts);
    runFor(0.5f);

    int strikes = 0;
    while (hits.deaths == 0 && strikes < 20) {
        ASSERT_TRUE(strikeAt(boss, 20.f)) << "strike " << strikes;
        ++strikes;
        if (strikes == 1) {
            runFor(0.3f);
            const float away = bw::MathFunc::GetProjectonDistance(hits.pushes.back(), boss.transform().position());
            EXPECT_LT(away - hits.distanceAtPush, 1.f) << "a push only staggers the boss";
        }
    }
    EXPECT_EQ(strikes, 12);
    EXPECT_EQ(hits.deaths, 1);
    EXPECT_EQ(hits.pushes.size(), 11u);
    EXPECT_TRUE(boss.getComponent<bw::Explosion>()->IsExploded());
    EXPECT_FALSE(boss.object().activeInHierarchy());
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->parent(), nullptr);
    EXPECT_TRUE(parts->activeInHierarchy());
    for (eng::Rigidbody* piece : parts->getComponentsInChildren<eng::Rigidbody>()) EXPECT_FALSE(piece->isKinematic);
    runFor(3.1f);
    EXPECT_FALSE(parts) << "the pieces are removed after 3 s";
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace

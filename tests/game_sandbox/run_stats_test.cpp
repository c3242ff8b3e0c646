// The run's counts behind --report: the hero's deaths and damage, hits told apart by weapon,
// enemies of the scene and of later clones, and a fresh start with every scene.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/core/run_stats.h"
#include "game/enemies/bow_shooter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_sword_hitter.h"
#include "game/player/player.h"
#include "tests/game_sandbox/arena_fixture.h"

namespace {

using sandbox_test::ArenaTest;
using sandbox_test::kBowEnemy;
using sandbox_test::kSwordEnemy;

using RunStatsTest = ArenaTest;

void Hit(bw::Player& hero, float damage) {
    bool isDie = false;
    hero.TryTakeDamage(damage, hero.transform().position(), isDie, false);
}

TEST_F(RunStatsTest, AHeroDiesOncePerFallNotOncePerBlowOnTheBody) {
    bw::Player& player = spawnHero();
    tw->frames(1);
    ASSERT_TRUE(stats().HasHero());
    EXPECT_FLOAT_EQ(stats().HeroMaxHealth(), 100.f);

    Hit(player, 60.f);
    Hit(player, 50.f);  // down: Died
    Hit(player, 10.f);  // Died again, on the body
    EXPECT_EQ(stats().HeroDeaths(), 1);
    player.RestoreHealth(100.f);  // healing is not negative damage
    Hit(player, 150.f);
    EXPECT_EQ(stats().HeroDeaths(), 2);
    EXPECT_FLOAT_EQ(stats().DamageToHero(), 60.f + 50.f + 10.f + 150.f);
    EXPECT_FLOAT_EQ(stats().HeroHealth(), 80.f - 150.f);
}

// A sword's blow is claimed by its TargetHited; an arrow's is not; a blow that finds nobody is
// no hit. Damage adds up whatever the weapon.
TEST_F(RunStatsTest, HitsOnTheHeroAreToldApartByWeapon) {
    bw::Player& player = spawnHero();
    bw::Enemy& swordsman = spawnEnemy(kSwordEnemy, {0.f, 0.f, 1.4f}, 180.f, nullptr);
    bw::Enemy& archer = spawnEnemy(kBowEnemy, {0.f, 0.f, 6.f}, 180.f, nullptr);
    tw->frames(2);

    auto& sword = *swordsman.getComponent<bw::EnemySwordHitter>();
    sword.SetDamage(7.f);
    sword.HitTarget();
    sword.HitTarget();
    EXPECT_EQ(stats().SwordHitsOnHero(), 2);
    EXPECT_EQ(stats().ArrowHitsOnHero(), 0);

    auto& bow = *archer.getComponent<bw::BowShooter>();
    bow.SetDamage(4.f);
    bow.Attack(&player);  // the shot's animation releases the arrow
    ASSERT_TRUE(runUntil([&] { return stats().ArrowHitsOnHero() == 1; }, 4.f));
    sword.HitTarget();
    EXPECT_EQ(stats().SwordHitsOnHero(), 3);
    EXPECT_EQ(stats().ArrowHitsOnHero(), 1);
    EXPECT_FLOAT_EQ(stats().DamageToHero(), 7.f * 3.f + 4.f);

    player.transform().setPosition({10.f, 0.f, 0.f});
    tw->frames(2);
    sword.HitTarget();  // nobody in reach
    EXPECT_EQ(stats().SwordHitsOnHero(), 3);
    EXPECT_EQ(errors(), 0) << log();
}

TEST_F(RunStatsTest, EnemiesOfTheSceneAndLaterClonesAreCounted) {
    bw::Enemy& first = spawnEnemy(kSwordEnemy, {-3.f, 0.f, 0.f}, 0.f, nullptr);
    spawnEnemy(kBowEnemy, {3.f, 0.f, 0.f}, 0.f, nullptr);
    tw->frames(1);
    EXPECT_EQ(stats().EnemiesSpawned(), 2);

    // A clone killed before the next frame still counts: spawned and killed.
    spawnEnemy(kSwordEnemy, {0.f, 0.f, 3.f}, 0.f, nullptr).Kill();
    // A clone counted at once, then wounded and killed.
    bw::Enemy& third = spawnEnemy(kSwordEnemy, {0.f, 0.f, -3.f}, 0.f, nullptr);
    stats().Refresh();
    bool isDie = false;
    third.TryTakeDamage(15.f, {0.f, 0.f, 0.f}, isDie, false);
    third.TryTakeDamage(30.f, {0.f, 0.f, 0.f}, isDie, false);  // overkill counts whole
    third.TryTakeDamage(30.f, {0.f, 0.f, 0.f}, isDie, false);  // dead: nothing
    first.TryTakeDamage(5.f, {0.f, 0.f, 0.f}, isDie, false);
    tw->frames(1);
    EXPECT_EQ(stats().EnemiesSpawned(), 4);
    EXPECT_EQ(stats().EnemiesKilled(), 2);
    EXPECT_EQ(stats().EnemiesAlive(), 2);
    EXPECT_FLOAT_EQ(stats().DamageToEnemies(), 15.f + 30.f + 5.f);

    first.object().destroy();
    tw->frames(1);
    EXPECT_EQ(stats().EnemiesAlive(), 1) << "a destroyed enemy is not alive";
    EXPECT_EQ(stats().EnemiesKilled(), 2) << "nor was it killed";
}

TEST_F(RunStatsTest, EveryNewSceneStartsFromNothing) {
    bw::Player& player = spawnHero();
    spawnEnemy(kSwordEnemy, {0.f, 0.f, 3.f}, 0.f, nullptr).Kill();
    tw->frames(1);
    Hit(player, 30.f);
    ASSERT_EQ(stats().EnemiesKilled(), 1);

    tw->scene("next");
    EXPECT_FALSE(stats().HasHero());
    EXPECT_EQ(stats().EnemiesSpawned(), 0);
    EXPECT_EQ(stats().EnemiesKilled(), 0);
    EXPECT_EQ(stats().DamageToHero(), 0.f);
    EXPECT_EQ(stats().ArrowHitsOnHero(), 0);
    EXPECT_EQ(stats().HeroDeaths(), 0);
}

}  // namespace

// The run's counts behind --report, read from the world's facts: the hero's deaths and damage,
// hits told apart by weapon, enemies of the scene and of later clones, kills by the blow that
// dealt them, the hero's attacks and spells by kind, and a fresh start with every scene.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/core/run_stats.h"
#include "game/enemies/bow_shooter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_sword_hitter.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_mover.h"
#include "game/player/player_sword.h"
#include "game/spells/active_spell.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_data.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "tests/game_sandbox/arena_fixture.h"

namespace {

using sandbox_test::ArenaTest;
using sandbox_test::kBowEnemy;
using sandbox_test::kSwordEnemy;

using RunStatsTest = ArenaTest;
using bw::DamageCause;
using Attack = bw::PlayerAttackState;
using Counts = std::map<std::string, int>;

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
    EXPECT_EQ(stats().SwordHitsOnHero() + stats().ArrowHitsOnHero(), 0) << "blows of no weapon are no weapon's hits";
}

// Each weapon's blow names its weapon; a blow that finds nobody is no hit. Damage adds up
// whatever the weapon.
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
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(RunStatsTest, EnemiesOfTheSceneAndLaterClonesAreCounted) {
    bw::Enemy& first = spawnEnemy(kSwordEnemy, {-3.f, 0.f, 0.f}, 0.f, nullptr);
    spawnEnemy(kBowEnemy, {3.f, 0.f, 0.f}, 0.f, nullptr);
    tw->frames(1);
    EXPECT_EQ(stats().EnemiesSpawned(), 2);

    // A clone killed before the next frame still counts: spawned, killed, and the 40 + 1 of Kill.
    spawnEnemy(kSwordEnemy, {0.f, 0.f, 3.f}, 0.f, nullptr).Kill();
    // A clone wounded and killed within the step it was made in.
    bw::Enemy& third = spawnEnemy(kSwordEnemy, {0.f, 0.f, -3.f}, 0.f, nullptr);
    bool isDie = false;
    third.TryTakeDamage(15.f, {0.f, 0.f, 0.f}, isDie, false);
    third.TryTakeDamage(30.f, {0.f, 0.f, 0.f}, isDie, false);  // overkill counts whole
    third.TryTakeDamage(30.f, {0.f, 0.f, 0.f}, isDie, false);  // dead: nothing
    first.TryTakeDamage(5.f, {0.f, 0.f, 0.f}, isDie, false);
    tw->frames(1);
    EXPECT_EQ(stats().EnemiesSpawned(), 4);
    EXPECT_EQ(stats().EnemiesKilled(), 2);
    EXPECT_EQ(stats().EnemiesAlive(), 2);
    EXPECT_FLOAT_EQ(stats().DamageToEnemies(), 41.f + 15.f + 30.f + 5.f);

    first.object().destroy();
    tw->frames(1);
    EXPECT_EQ(stats().EnemiesAlive(), 1) << "a destroyed enemy is not alive";
    EXPECT_EQ(stats().EnemiesKilled(), 2) << "nor was it killed";
}

TEST_F(RunStatsTest, EveryNewSceneStartsFromNothing) {
    bw::Player& player = spawnHero();
    bw::Enemy& enemy = spawnEnemy(kSwordEnemy, {0.f, 0.f, 3.f}, 0.f, nullptr);
    tw->frames(1);
    bool isDie = false;
    enemy.TryTakeDamage(1000.f, enemy.transform().position(), isDie, false, DamageCause::Sword);
    Hit(player, 30.f);
    ASSERT_EQ(stats().EnemiesKilled(), 1);
    ASSERT_EQ(stats().KillsBy(DamageCause::Sword), 1);

    tw->scene("next");
    EXPECT_FALSE(stats().HasHero());
    EXPECT_EQ(stats().EnemiesSpawned(), 0);
    EXPECT_EQ(stats().EnemiesKilled(), 0);
    EXPECT_EQ(stats().DamageToHero(), 0.f);
    EXPECT_EQ(stats().ArrowHitsOnHero(), 0);
    EXPECT_EQ(stats().HeroDeaths(), 0);
    EXPECT_EQ(stats().KillsBy(DamageCause::Sword), 0);
}

// The blade's blow, the area strike at the end of a strike and a spell each count a kill of their
// own; a kill by anything else (Kill, here) is counted as killed and by no cause.
TEST_F(RunStatsTest, KillsAreCountedByTheBlowThatKilled) {
    spawnHero();
    bw::Enemy& bladed = spawnEnemy(kSwordEnemy, {0.f, 0.f, 3.f}, 180.f, nullptr);
    bw::Enemy& charmed = spawnEnemy(kSwordEnemy, {10.f, 0.f, 10.f}, 0.f, nullptr);
    bw::Enemy& unlucky = spawnEnemy(kSwordEnemy, {-10.f, 0.f, 10.f}, 0.f, nullptr);
    tw->frames(2);

    ASSERT_TRUE(strikeAt(bladed, 100.f));
    EXPECT_EQ(stats().KillsBy(DamageCause::Sword), 1);

    auto& sword = *hero->object().getComponentInChildren<bw::PlayerSword>();
    glm::vec3 beside = sword.transform().position() + glm::vec3(1.2f, 0.f, 0.f);
    beside.y = 0.f;
    spawnEnemy(kSwordEnemy, beside, 0.f, nullptr);
    tw->frames(2);
    sword.ActivateAreaAttack();
    sword.StartAttack(100.f);
    sword.StopAttack();  // the area strike
    EXPECT_EQ(stats().KillsBy(DamageCause::Area), 1);

    auto orbTemplate = (*tw)->content().loadTemplate("templates/spells/explosion_orb.json");
    eng::Object* orb = scene->instantiate(*orbTemplate->root, charmed.transform().position() + glm::vec3(0.f, 1.f, 0.f),
                                          glm::quat(1.f, 0.f, 0.f, 0.f));
    bw::ActiveSpell& detonation = *orb->getComponent<bw::SpellCaster>()->ActiveSpell;
    detonation.ExplodeDamage = 100.f;
    detonation.Explode(nullptr);
    EXPECT_EQ(stats().KillsBy(DamageCause::Spell), 1);

    unlucky.Kill();
    tw->frames(2);
    EXPECT_EQ(stats().EnemiesKilled(), 4);
    EXPECT_EQ(stats().KillsBy(DamageCause::Sword), 1);
    EXPECT_EQ(stats().KillsBy(DamageCause::Area), 1);
    EXPECT_EQ(stats().KillsBy(DamageCause::Spell), 1);
    EXPECT_EQ(errors(), 0) << logText();
}

class HeroAttackStatsTest : public ArenaTest {
protected:
    HeroAttackStatsTest() {
        spawnHero();
        attacker = hero->getComponent<bw::PlayerAttacker>();
    }
    // A fresh enemy (its behaviour not started) at `offset` from the hero, the previous one gone,
    // and time for the hero's enemy search to find it.
    void placeEnemy(glm::vec3 offset) {
        if (bw::Enemy* old = enemy.get()) old->object().destroy();
        glm::vec3 at = hero->transform().position() + offset;
        at.y = 0.f;
        enemy = &spawnEnemy(kSwordEnemy, at, 180.f, nullptr);
        runFor(0.25f);
    }
    bool attackEnds() {
        return runUntil([this] { return attacker->CurrentAttackState() == Attack::None; }, 5.f);
    }
    int begun(Attack kind) const { return stats().AttacksBegun(kind); }

    eng::Ref<bw::PlayerAttacker> attacker;
    eng::Ref<bw::Enemy> enemy;
};

// Each kind counts once when it begins: a tap close by, a tap farther off within sword reach, and
// running at an enemy near by (the automatic strike of the default scheme).
TEST_F(HeroAttackStatsTest, AttacksAreCountedByKindAsTheyBegin) {
    ASSERT_TRUE(attacker);
    placeEnemy({0.f, 0.f, 2.f});
    attacker->TryAttack();
    EXPECT_EQ(begun(Attack::BaseAttack), 1);
    ASSERT_TRUE(attackEnds());

    placeEnemy({0.f, 0.f, 4.5f});
    attacker->TryAttack();
    EXPECT_EQ(begun(Attack::RageAttack), 1);
    ASSERT_TRUE(attackEnds());

    placeEnemy({0.f, 0.f, 3.5f});
    auto& mover = *hero->getComponent<bw::PlayerMover>();
    mover.SetDirection(0.f, 1.f);  // running at it (no camera: the controls are not turned)
    ASSERT_TRUE(runUntil([this] { return attacker->CurrentAttackState() == Attack::AutoAttack; }, 2.f));
    mover.SetDirection(0.f, 0.f);
    ASSERT_TRUE(attackEnds());

    EXPECT_EQ(begun(Attack::BaseAttack), 1);
    EXPECT_EQ(begun(Attack::RageAttack), 1);
    EXPECT_EQ(begun(Attack::AutoAttack), 1);
    EXPECT_EQ(begun(Attack::SpellThrow), 0);
    EXPECT_EQ(errors(), 0) << logText();
}

// An orb walked over counts as picked by its label; thrown at an enemy beyond sword reach it
// counts as a throw attack and as thrown.
TEST_F(HeroAttackStatsTest, AnOrbPickedUpAndThrownIsCountedByKind) {
    ASSERT_TRUE(attacker);
    spawn("templates/spells/pickup_tornado.json", hero->transform().position());
    auto& holder = *hero->getComponent<bw::SpellHolder>();
    ASSERT_TRUE(runUntil([&] { return holder.ContainsSpell(); }, 1.f));
    EXPECT_EQ(stats().SpellsPicked(), (Counts{{"Tornado", 1}}));
    EXPECT_TRUE(stats().SpellsThrown().empty());

    // The chooser of the HUD throws the first kind offered at once (auto-throw).
    auto& thrower = *hero->getComponent<bw::SpellThrower>();
    thrower.ThrowBegined.add(
        [&thrower](std::vector<const bw::SpellData*> kinds) { thrower.SetSpellDataForThrow(kinds.front()); });
    placeEnemy({0.f, 0.f, 9.f});
    attacker->TryAttack();
    EXPECT_EQ(begun(Attack::SpellThrow), 1);
    ASSERT_TRUE(attackEnds());
    EXPECT_EQ(stats().SpellsThrown(), (Counts{{"Tornado", 1}}));
    EXPECT_EQ(stats().SpellsPicked(), (Counts{{"Tornado", 1}}));
    EXPECT_EQ(begun(Attack::BaseAttack) + begun(Attack::RageAttack) + begun(Attack::AutoAttack), 0);
    EXPECT_EQ(errors(), 0) << logText();
}

// A kind without a label goes by its data file.
TEST(SpellKindName, IsTheLabelElseTheDataFile) {
    testing_support::TempDir content;
    std::filesystem::create_directories(content.path() / "data");
    std::ofstream(content.path() / "data" / "nameless.json") << R"({"type": "SpellData", "_icon": "", "_label": ""})";
    std::ofstream(content.path() / "data" / "named.json") << R"({"type": "SpellData", "_icon": "", "_label": "Frost"})";
    testing_support::TestWorld tw(1, content.path());
    auto kind = [&](const char* path) {
        return bw::RunStats::SpellKindName(dynamic_cast<const bw::SpellData*>((*tw).content().loadAsset(path).get()));
    };
    EXPECT_EQ(kind("data/nameless.json"), "data/nameless.json");
    EXPECT_EQ(kind("data/named.json"), "Frost");
    EXPECT_EQ(bw::RunStats::SpellKindName(nullptr), "unknown");
}

}  // namespace

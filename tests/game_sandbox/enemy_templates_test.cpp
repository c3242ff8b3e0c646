// The game's enemy templates behave as their state graphs, clips and tuning mean them to: started
// against a hero standing out of their sight, each walks at him, sees him and strikes or shoots
// him until he is down; the hero survives a few hits.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/canvas.h"
#include "game/enemies/attack_tell.h"
#include "game/enemies/bow_shooter.h"
#include "game/enemies/enemy_sword_hitter.h"
#include "game/core/run_stats.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/player/player.h"
#include "tests/game_sandbox/arena_fixture.h"

namespace {

using sandbox_test::ArenaTest;

enum class Expect { None, Some, Any };
struct TemplateCase {
    const char* name;
    const char* path;
    Expect swordHits;
    Expect arrowHits;
};

void ExpectCount(int count, Expect expect, const char* what) {
    if (expect == Expect::None) {
        EXPECT_EQ(count, 0) << what;
    } else if (expect == Expect::Some) {
        EXPECT_GT(count, 0) << what;
    }
}

class EnemyTemplates : public ArenaTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(EnemyTemplates, InstantiateStandingStillUntilStarted) {
    bw::Player& player = spawnHero();
    bw::Enemy& enemy = spawnEnemy(GetParam().path, {0.f, 0.f, 5.f}, 180.f, nullptr);
    runFor(2.f);
    EXPECT_FALSE(enemy.getComponent<bw::EnemyStateMachine>()->enabled()) << "placed disabled";
    EXPECT_NEAR(enemy.transform().position().z, 5.f, 1e-3f);
    EXPECT_FLOAT_EQ(player.CurrentHealth(), player.MaxHealth());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_P(EnemyTemplates, ShowTheirHealthBarOnlyWhileHurtAndAlive) {
    spawnHero();
    bw::Enemy& enemy = spawnEnemy(GetParam().path, {0.f, 0.f, 5.f}, 180.f, nullptr);
    frames(1);
    const eng::Object* bar = enemy.object().scene()->find(enemy.object().path() + "/HealthBar");
    ASSERT_NE(bar, nullptr);
    const eng::Canvas& canvas = *bar->getComponent<eng::Canvas>();
    EXPECT_FALSE(canvas.enabled()) << "at full health";
    bool isDie = false;
    enemy.TryTakeDamage(1.f, {0.f, 0.f, 0.f}, isDie, false);
    EXPECT_TRUE(canvas.enabled()) << "hurt";
    enemy.TryTakeDamage(1e5f, {0.f, 0.f, 0.f}, isDie, false);
    EXPECT_FALSE(canvas.enabled()) << "fallen";
}

TEST_P(EnemyTemplates, WalkAtTheHeroAndHurtHimWithTheirWeapons) {
    const TemplateCase c = GetParam();
    bw::Player& player = spawnHero();
    spawnEnemy(c.path, {0.f, 0.f, 13.f}, 180.f, &player);
    int hitsWhenDown = -1;
    player.Died.add([&](glm::vec3) {
        if (hitsWhenDown < 0) hitsWhenDown = stats().SwordHitsOnHero() + stats().ArrowHitsOnHero();
    });
    ASSERT_TRUE(runUntil([&] { return player.CurrentHealth() < player.MaxHealth(); }, 15.f)) << "no hit in 15 s";
    runFor(20.f);

    const bw::RunStats& s = stats();
    ExpectCount(s.SwordHitsOnHero(), c.swordHits, "sword hits");
    ExpectCount(s.ArrowHitsOnHero(), c.arrowHits, "arrow hits");
    EXPECT_FLOAT_EQ(s.DamageToHero(), player.MaxHealth() - player.CurrentHealth());
    EXPECT_TRUE(hitsWhenDown < 0 || hitsWhenDown >= 5) << "a fair fight: the hero fell to hit " << hitsWhenDown;
    EXPECT_EQ(errors(), 0) << logText();
}

// Every hit on the hero comes after a tell that showed for a moment, and the tell is gone again
// once the blow has come; an archer's tell draws the line to where the arrow will fly.
TEST_P(EnemyTemplates, EveryHitIsToldBeforeItLands) {
    bw::Player& player = spawnHero();
    bw::Enemy& enemy = spawnEnemy(GetParam().path, {0.f, 0.f, 13.f}, 180.f, &player);
    const eng::Object* tell = enemy.object().find("AttackTell");
    ASSERT_NE(tell, nullptr);
    ASSERT_NE(enemy.getComponent<bw::AttackTell>(), nullptr);
    float shownFor = 0.f, longestBeforeAHit = 0.f, longestEver = 0.f;
    int hits = 0, untold = 0;
    frames(1);  // the hero takes his health at his start
    float health = player.CurrentHealth();
    bool lineSeen = false;
    for (int frame = 0; frame < 20 * 60 && hits < 3; ++frame) {
        frames(1);
        shownFor = tell->activeInHierarchy() ? shownFor + kFrame : 0.f;
        if (const eng::Object* line = tell->find("AimLine"); line && line->activeInHierarchy())
            if (line->getComponent<eng::LineRenderer>()->points().size() == 2) lineSeen = true;
        if (player.CurrentHealth() < health) {
            health = player.CurrentHealth();
            ++hits;
            if (longestBeforeAHit < 0.15f) ++untold;
            longestBeforeAHit = 0.f;
        }
        longestBeforeAHit = std::max(longestBeforeAHit, shownFor);
        longestEver = std::max(longestEver, shownFor);
    }
    ASSERT_GT(hits, 0) << "no hit in 20 s";
    EXPECT_EQ(untold, 0) << "hits that came without a tell of at least 0.15 s";
    if (enemy.getComponent<bw::BowShooter>() && !enemy.getComponent<bw::EnemySwordHitter>()) {
        EXPECT_TRUE(lineSeen) << "the aim line";
    }
    EXPECT_LE(longestEver, 1.5f + 2 * kFrame) << "a tell never hangs on";
    EXPECT_EQ(errors(), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(Game, EnemyTemplates,
                         ::testing::Values(TemplateCase{"SwordEnemy", sandbox_test::kSwordEnemy, Expect::Some, Expect::None},
                                           TemplateCase{"BowEnemy", sandbox_test::kBowEnemy, Expect::None, Expect::Some},
                                           // Up close the boss swings; its crossbow is for a hero it cannot reach.
                                           TemplateCase{"Boss", sandbox_test::kBoss, Expect::Some, Expect::Any}),
                         [](const auto& info) { return std::string(info.param.name); });

using BossTemplate = ArenaTest;

// A hero fenced in by low blocks is out of the boss's reach: pursuit runs on, the attack router
// takes over every 3 s and sends the boss to its crossbow or on with the chase.
TEST_F(BossTemplate, ShootsAHeroItCannotReach) {
    for (glm::vec3 at : {glm::vec3(0.f, 0.3f, 2.7f), glm::vec3(0.f, 0.3f, -2.7f)}) addObstacle(at, {6.f, 0.6f, 0.6f});
    for (glm::vec3 at : {glm::vec3(2.7f, 0.3f, 0.f), glm::vec3(-2.7f, 0.3f, 0.f)}) addObstacle(at, {0.6f, 0.6f, 6.f});
    bw::Player& player = spawnHero();
    spawnEnemy(sandbox_test::kBoss, {0.f, 0.f, 13.f}, 180.f, &player);
    runFor(30.f);
    EXPECT_GE(stats().ArrowHitsOnHero(), 2);
    EXPECT_EQ(stats().SwordHitsOnHero(), 0);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace

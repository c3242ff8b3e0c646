// Where an attack finds its hero: the one the reach volume reached, else the one the sight volume
// saw, else the spawner's; with none the enemy holds its position and the attack ends cleanly.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "game/enemies/attack_starter.h"
#include "game/enemies/attack_state.h"
#include "game/enemies/bow_shooter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/enemies/hit_state.h"
#include "game/enemies/shoot_state.h"
#include "game/player/player.h"
#include "tests/game_enemy_attacks/attacks_fixture.h"

namespace attacks_test {
namespace {

struct AttackKind {
    const char* name;
    bool bow;
    const char* clipState;  // the animator state its weapon plays
};

class NoHeroTest : public AttacksTest, public ::testing::WithParamInterface<AttackKind> {
protected:
    bw::AttackState& attackOf(const Rig& rig) const {
        return GetParam().bow ? static_cast<bw::AttackState&>(*rig.shootState) : *rig.hitState;
    }
};

TEST_P(NoHeroTest, TheWeaponStaysIdleAndTheAttackStillEndsAfterTheReload) {
    // The hero is there but was never reached, seen or handed over.
    bw::Player& hero = makeHero({0.f, 0.f, 40.f});
    Rig rig = makeEnemy();
    frames(3);
    std::vector<double> endedAt;
    attackOf(rig).AttackEnded.add([&] { endedAt.push_back(now()); });
    const double entered = now();
    attackOf(rig).EnterState();
    bool played = false;
    const double end = now() + 3.0;
    while (now() < end) {
        frames(1);
        played = played || rig.animator->isInState(GetParam().clipState);
    }
    EXPECT_FALSE(played);
    EXPECT_EQ(liveRoots("Arrow"), 0);
    EXPECT_EQ(rig.bow->AimPoint(), glm::vec3(0.f));
    EXPECT_EQ(rig.object->transform().position(), glm::vec3(0.f));
    ASSERT_EQ(endedAt.size(), 1u);
    EXPECT_NEAR(endedAt[0] - entered, 1.0, 1.5 / 60);
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 100.f);
    EXPECT_EQ(errors(), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(Attacks, NoHeroTest,
                         ::testing::Values(AttackKind{"Sword", false, "Swing"}, AttackKind{"Bow", true, "Shoot"}),
                         [](const ::testing::TestParamInfo<AttackKind>& info) { return std::string(info.param.name); });

TEST_F(AttacksTest, AnAttackFallsBackToTheSpawnersHero) {
    // Far beyond sight and reach: only the spawner knows him.
    bw::Player& hero = makeHero({4.f, 0.f, 30.f});
    Rig rig = makeEnemy();
    rig.enemy->SetTarget(&hero);
    frames(3);
    rig.shootState->EnterState();
    EXPECT_EQ(rig.bow->AimPoint(), glm::vec3(4.f, 0.f, 30.f));
    EXPECT_TRUE(runUntil([&] { return rig.animator->isInState("Shoot"); }, 1.f));
    rig.shootState->Exit();

    rig.hitState->EnterState();
    EXPECT_TRUE(runUntil([&] { return rig.animator->isInState("Swing"); }, 2.f));
}

TEST_F(AttacksTest, TheHeroWithinReachComesBeforeTheOneSeen) {
    bw::Player& seen = makeHero({0.f, 0.f, 6.f});
    Rig rig = makeEnemy();
    frames(3);
    ASSERT_EQ(rig.sight->Target(), &seen);
    bw::Player& reached = makeHero({1.f, 0.f, 0.f});
    frames(3);
    ASSERT_EQ(rig.reach->Target(), &reached);
    rig.shootState->EnterState();
    EXPECT_EQ(rig.bow->AimPoint(), reached.transform().position());
}

}  // namespace
}  // namespace attacks_test

// The sword attack: the swing's blow damages the hero once per strike with the enemy's damage,
// the swing's end starts the reload, and AttackEnded follows it.
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_sword_hitter.h"
#include "game/enemies/hit_state.h"
#include "game/player/player.h"
#include "tests/game_enemy_attacks/attacks_fixture.h"

namespace attacks_test {
namespace {

class SwordTest : public AttacksTest {
protected:
    void listen(Rig& rig) {
        rig.sword->TargetHited.add([this] { hitAt.push_back(now()); });
        rig.sword->HitEnded.add([this] { hitEndedAt.push_back(now()); });
        rig.hitState->AttackEnded.add([this] { endedAt.push_back(now()); });
    }
    bool attackEnds(size_t count) {
        return runUntil([&] { return endedAt.size() >= count; }, 3.f);
    }

    std::vector<double> hitAt, hitEndedAt, endedAt;
};

TEST_F(SwordTest, EachStrikeHitsTheHeroOnceWithTheDamageTheEnemyHasWhenItStarts) {
    // The blade's sphere holds both of the hero's colliders.
    bw::Player& hero = makeHero({0.f, 0.f, 1.5f}, true);
    Rig rig = makeEnemy({.damage = 7.f});
    listen(rig);
    frames(3);  // the hero comes within reach

    rig.hitState->EnterState();
    ASSERT_TRUE(attackEnds(1)) << logText();
    EXPECT_EQ(hitAt.size(), 1u);
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 93.f);

    // The enemy grows stronger between strikes: the next strike carries the new damage.
    setField(*rig.enemy, "_damage", 12);
    rig.hitState->Exit();
    rig.hitState->EnterState();
    EXPECT_FLOAT_EQ(rig.sword->Damage(), 12.f);
    ASSERT_TRUE(attackEnds(2)) << logText();
    EXPECT_EQ(hitAt.size(), 2u);
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 81.f);
    runFor(2.f);
    EXPECT_EQ(endedAt.size(), 2u);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(SwordTest, AttackEndedFollowsTheEndOfTheSwingByTheReloadDelay) {
    makeHero({0.f, 0.f, 1.5f});
    Rig rig = makeEnemy();
    listen(rig);
    frames(3);
    const double entered = now();
    rig.hitState->EnterState();
    ASSERT_TRUE(attackEnds(1)) << logText();
    ASSERT_EQ(hitEndedAt.size(), 1u);
    // The clip ends the swing at 0.5 s; the default reload is 1 s.
    EXPECT_NEAR(hitEndedAt[0] - entered, 0.5, 2.0 / 60);
    EXPECT_NEAR(endedAt[0] - hitEndedAt[0], 1.0, 1.5 / 60);
}

TEST_F(SwordTest, ABlowThatFindsNoHeroDoesNothingAndTheSwingStillEnds) {
    // Seen, but beyond the blade: the swing comes, the blow lands on air.
    bw::Player& hero = makeHero({0.f, 0.f, 3.5f});
    Rig rig = makeEnemy();
    listen(rig);
    frames(3);
    rig.hitState->EnterState();
    ASSERT_TRUE(attackEnds(1)) << logText();
    EXPECT_EQ(hitEndedAt.size(), 1u);
    EXPECT_TRUE(hitAt.empty());
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 100.f);
}

TEST_F(SwordTest, TheReloadOutlivesTheStateAndASecondSwingRestartsIt) {
    makeHero({0.f, 0.f, 1.5f});
    Rig rig = makeEnemy();
    listen(rig);
    frames(3);

    // Left at once (a knock-back): the swing goes on, its end still starts the reload.
    rig.hitState->EnterState();
    frames(1);
    rig.hitState->Exit();
    ASSERT_TRUE(attackEnds(1)) << logText();
    ASSERT_EQ(hitEndedAt.size(), 1u);
    EXPECT_NEAR(endedAt[0] - hitEndedAt[0], 1.0, 1.5 / 60);

    // A second swing ending while the first reload runs replaces that reload.
    rig.hitState->EnterState();
    ASSERT_TRUE(runUntil([&] { return hitEndedAt.size() == 2; }, 2.f));
    rig.hitState->Exit();
    runFor(0.2f);
    rig.hitState->EnterState();
    ASSERT_TRUE(runUntil([&] { return hitEndedAt.size() == 3; }, 2.f));
    runFor(3.f);
    ASSERT_EQ(endedAt.size(), 2u);
    EXPECT_NEAR(endedAt[1] - hitEndedAt[2], 1.0, 1.5 / 60);
}

TEST_F(SwordTest, AnimationEventsReachTheSwordByName) {
    bw::Player& hero = makeHero({0.f, 0.f, 1.5f}, true);
    Rig rig = makeEnemy();
    listen(rig);
    frames(1);
    ASSERT_TRUE(rig.sword->invokeOperation("SetDamage", "4"));
    ASSERT_TRUE(rig.sword->invokeOperation("ActivateSword"));
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 100.f);
    ASSERT_TRUE(rig.sword->invokeOperation("HitTarget"));
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 96.f);
    EXPECT_EQ(hitAt.size(), 1u);
    ASSERT_TRUE(rig.sword->invokeOperation("EndHit"));
    EXPECT_EQ(hitEndedAt.size(), 1u);

    ASSERT_TRUE(rig.sword->invokeOperation("BaseAttack"));
    frames(1);
    EXPECT_TRUE(rig.animator->isInState("Swing"));
    EXPECT_EQ(rig.animator->getInt("AttackNumber"), 1);
}

}  // namespace
}  // namespace attacks_test

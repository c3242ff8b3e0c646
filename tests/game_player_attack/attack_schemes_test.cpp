// The three control schemes: how many strikes one tap gives, follow-up strikes while running,
// and the attack controller's place on the hero.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/camera/attack_events.h"
#include "game/enemies/enemy.h"
#include "game/player/enemy_detector.h"
#include "game/player/player.h"
#include "game/player/player_mover.h"
#include "game/spells/spell_holder.h"
#include "tests/game_player_attack/attack_fixture.h"

using namespace attack_test;

namespace {

TEST(AttackSchemes, StrikesOneTapGivesWhileStandingNextToAnEnemy) {
    const struct {
        const char* name;
        void (bw::PlayerAttacker::*apply)();
        int strikes;
    } rows[] = {
        {"standard", &bw::PlayerAttacker::SetStandartState, 1},
        {"first automatic", &bw::PlayerAttacker::SetAutoAttack1State, 4},
        {"second automatic", &bw::PlayerAttacker::SetAutoAttack2State, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AttackArena a;
        a.spawnEnemy({0.f, 0.f, 2.f});
        (a.attacker().*row.apply)();
        a.untilNextSearch();

        for (int tap = 1; tap <= 2; ++tap) {
            a.attacker().TryAttack();
            ASSERT_EQ(a.state(), State::BaseAttack);
            ASSERT_TRUE(a.runUntil([&] { return a.attackEnded == tap * row.strikes; }, 4.f)) << a.attackEnded;
            a.frames(60);  // long enough for another strike to start and end
            EXPECT_EQ(a.attackStarted, tap * row.strikes) << "tap " << tap;
            EXPECT_EQ(a.began.size(), static_cast<size_t>(tap * row.strikes));
            EXPECT_EQ(a.state(), State::None);
            EXPECT_EQ(a.attacker().ForcedAttackCount(), tap * row.strikes);
        }
    }
}

// In the first scheme a strike that ends while the hero runs past nobody ahead ends the series
// without resetting its count: the next series, opened by a strike in passing rather than a
// tap, has only the attempts that are left.
TEST(AttackSchemes, StrikeEndingWhileRunningPastNobodyKeepsTheSeriesCount) {
    AttackArena a;
    a.spawnEnemy({0.f, 0.f, 2.f});
    a.attacker().SetAutoAttack1State();
    a.untilNextSearch();

    a.attacker().TryAttack();  // strike 1, count 0
    ASSERT_TRUE(a.runUntil([&] { return a.attackStarted == 2; }, 2.f)) << "the first follow-up";
    a.stick(1.f, 0.f);  // run square to the enemy: nobody within 30 degrees
    ASSERT_TRUE(a.runUntil([&] { return a.attackEnded == 2; }, 2.f));
    EXPECT_EQ(a.state(), State::None);
    a.frames(10);
    EXPECT_EQ(a.attackStarted, 2) << "running past nobody starts nothing";

    // Turn back to the enemy: the search finds it ahead and the hero strikes in passing (3);
    // standing from then on, the series goes on from the kept count: 4 and 5, not 4, 5 and 6.
    a.stick(-1.f, 1.f);
    ASSERT_TRUE(a.runUntil([&] { return a.attackStarted == 3; }, 2.f));
    a.stick(0.f, 0.f);
    ASSERT_TRUE(a.runUntil([&] { return a.attackEnded == 5; }, 4.f)) << a.attackEnded;
    a.frames(60);
    EXPECT_EQ(a.attackStarted, 5);
    EXPECT_EQ(a.errors(), 0) << a.logText();
}

TEST(AttackerOnTheHero, IsFoundByThePlayerAndFollowsTheDamageStatWhileEnabled) {
    AttackArena a;
    bw::Enemy& enemy = a.spawnEnemy({0.f, 0.f, 2.f});
    a.untilNextSearch();
    bw::PlayerAttacker& attacker = a.attacker();

    EXPECT_EQ(a.player().GetPlayerAttacker().get(), &attacker);
    EXPECT_EQ(a.hero->getComponent<bw::IAttackEvents>(), &attacker) << "what the camera rig listens to";
    bw::SpellHolder* holder = nullptr;
    EXPECT_TRUE(a.player().TryGetSpellsHolder(holder));
    EXPECT_EQ(holder, &a.holder());
    EXPECT_TRUE(attacker.IsAutoAttackActive()) << "the second automatic scheme at creation";
    EXPECT_FALSE(attacker.IsAttackSeriesActive());
    EXPECT_FALSE(attacker.IsAttackWhileMovingActive());
    EXPECT_EQ(attacker.SwordHitter(), &a.hitter());

    EXPECT_EQ(attacker.Damage(), 10.f);
    a.player().UpgradeStat(bw::Stats::Damage);
    EXPECT_EQ(attacker.Damage(), 13.f);

    attacker.setEnabled(false);
    a.player().UpgradeStat(bw::Stats::Damage);
    EXPECT_EQ(attacker.Damage(), 13.f);
    a.mover().SetDirection(0.f, 1.f);
    a.detector().HitDistanceDetected.raise(&enemy, 2.f);
    EXPECT_EQ(a.state(), State::None) << "a disabled controller does not hear the search";

    attacker.setEnabled(true);
    a.detector().HitDistanceDetected.raise(&enemy, 2.f);
    EXPECT_EQ(a.state(), State::AutoAttack);
}

TEST(AttackerOnTheHero, MissingDetectorIsAReportedNullReference) {
    AttackArena a({.detector = false});
    EXPECT_GE(a.errors(), 1);
    EXPECT_NE(a.logText().find("_enemyDetecter is not set"), std::string::npos) << a.logText();
    EXPECT_THROW(a.attacker().TryAttack(), eng::NullReferenceError);
}

}  // namespace

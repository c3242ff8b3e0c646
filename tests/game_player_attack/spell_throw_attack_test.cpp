// A tap at an enemy beyond sword reach throws a held spell; the throw relay's end or the
// chooser's cancel ends the attack. A hero without a thrower or relay never throws.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/player/enemy_detector.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "tests/game_player_attack/attack_fixture.h"

using namespace attack_test;

namespace {

TEST(SpellThrowAttack, TurnsToTheEnemyAndEndsWithTheThrowAnimation) {
    AttackArena a;
    a.giveSpell();
    a.spawnEnemy({7.f, 0.f, 0.f});  // to the hero's right; he faces +Z
    a.untilNextSearch();

    a.attacker().TryAttack();
    ASSERT_EQ(a.state(), State::SpellThrow);
    EXPECT_EQ(a.throwOffers, std::vector<size_t>{1});
    EXPECT_FALSE(a.detector().IsShowIndikators());
    EXPECT_TRUE(a.runUntil([&] { return a.hero->transform().forward().x > 0.99f; }, 1.f)) << "turned to the enemy";
    a.frames(10);
    EXPECT_EQ(a.state(), State::SpellThrow) << "the choice takes as long as it takes";

    a.thrower().SetSpellDataForThrow(a.spellKind());
    ASSERT_TRUE(a.runUntil([&] { return a.state() == State::None; }, 2.f)) << "the relay's ThrowEnded ends it";
    EXPECT_EQ(a.holder().SpellsCount(), 0);
    EXPECT_TRUE(a.detector().IsShowIndikators());
    EXPECT_EQ(a.attacker().ForcedAttackCount(), 0) << "a throw is not counted";

    a.giveSpell();
    a.attacker().TryAttack();
    ASSERT_EQ(a.state(), State::SpellThrow);
    a.thrower().CancelThrow();
    EXPECT_EQ(a.state(), State::None);
    EXPECT_EQ(a.holder().SpellsCount(), 1);
    EXPECT_EQ(a.errors(), 0) << a.logText();
}

TEST(SpellThrowAttack, HeroWithoutThrowerOrRelayNeverThrows) {
    for (const HeroOptions options : {HeroOptions{.thrower = false}, HeroOptions{.relay = false}}) {
        SCOPED_TRACE(options.thrower ? "no relay" : "no thrower");
        AttackArena a(options);
        a.giveSpell();
        a.spawnEnemy({0.f, 0.f, 7.f});
        a.untilNextSearch();

        a.attacker().TryAttack();
        EXPECT_EQ(a.state(), State::None);
        EXPECT_TRUE(a.throwOffers.empty());
        // Nor does the tap keep automatic attacks away.
        a.stick(0.f, 1.f);
        EXPECT_TRUE(a.runUntil([&] { return a.state() == State::AutoAttack; }, 2.f));
        EXPECT_EQ(a.errors(), 0) << a.logText();
    }
}

}  // namespace

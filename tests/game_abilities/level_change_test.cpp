// Abilities never outlive their level: the assets are cached for the whole run, so what a hero
// held must not act on, or block a pick by, the hero of the next level.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/abilities/ability_card_container.h"
#include "game/abilities/ability_chooser.h"
#include "game/abilities/ability_holder.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_sword.h"
#include "tests/game_abilities/abilities_fixture.h"

namespace abilities_test {
namespace {

class LevelChangeTest : public AbilitiesTest {};

TEST_F(LevelChangeTest, ALevelsAbilitiesEndWithItAndTheNextLevelsPicksActAfreshOnItsOwnHero) {
    const std::string damage = writeAbility("damage", "DamageBoostAbilityData", {{"_damagePercent", 20}});
    const std::string vampirism = writeAbility("vampirism", "VampirismAbilityData", {{"_vampirismPercent", 50}});
    const std::string regeneration =
        writeAbility("regeneration", "RegenerationAbilityData", {{"_healthPercent", 10}, {"_tickInterval", 1}});
    const std::string spin = writeAbility("spin", "SpinAttackAbilityData", {{"_countToCharge", 1}});
    const std::string bundle = writeBundle("bundle", {damage});
    loadArena({.bundle = bundle});
    for (const std::string& path : {damage, vampirism, regeneration, spin}) holder().AddAbility(&ability(path));
    EXPECT_FLOAT_EQ(stat(bw::Stats::Damage), 12.f);

    // The level is finished: the next scene comes at the frame's safe point.
    loadArena({.scene = "next", .bundle = bundle, .atSafePoint = true});
    for (const std::string& path : {damage, vampirism, regeneration, spin})
        EXPECT_FALSE(ability(path).IsActive()) << path << " ended with its level";
    EXPECT_FLOAT_EQ(stat(bw::Stats::Damage), 10.f) << "a new hero";

    hero().RestoreHealth(-50.f);
    bw::PlayerAttacker::Hitted(**tw).raise(10.f);
    bw::PlayerSword::EnemyKilled(**tw).raise();
    runFor(1.5f);
    EXPECT_FLOAT_EQ(hero().CurrentHealth(), 50.f) << "nothing of the last level heals this hero";
    EXPECT_FALSE(attacker().IsSpinAttackActivated());

    // The same assets picked again act, on this hero only.
    chooser().OnLevelUp();
    ASSERT_TRUE(runUntil([this] { return chooser().CardsSettled(); }, 2.f));
    tap(screenPointOf(chooser().InitedCards().at(0)->object()));
    ASSERT_TRUE(runUntil([this] { return !chooser().IsShowing(); }, 2.f));
    EXPECT_FLOAT_EQ(stat(bw::Stats::Damage), 12.f);
    holder().AddAbility(&ability(vampirism));
    bw::PlayerAttacker::Hitted(**tw).raise(10.f);
    EXPECT_FLOAT_EQ(hero().CurrentHealth(), 55.f);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace abilities_test

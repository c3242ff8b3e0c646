// What each ability does to the hero, with numbers: the stat boosts (a level even at 0 percent),
// the trails, regeneration's timing, vampirism from the base damage per blade hit, the spin
// charge from area kills only, critical strikes, the automatic spells firing only at a target,
// the inventory's capacity and the duplicator's chance.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/render/particle_system.h"
#include "game/abilities/ability_holder.h"
#include "game/enemies/enemy.h"
#include "game/player/enemy_detector.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_sword.h"
#include "game/player/player_sword_hitter.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_holder.h"
#include "tests/game_abilities/abilities_fixture.h"
#include "tests/game_support/spell_kinds.h"

namespace abilities_test {
namespace {

using bw::Stats;

// The arena is loaded in the constructor without a bundle, so abilities go straight to the hero's
// AbilityHolder through pick and no offer takes part. Tests then drive the attacker, the hitter or
// the blade directly, or let frames run, and compare the hero's and the enemies' numbers with
// values worked out by hand.
class AbilityEffectsTest : public AbilitiesTest {
protected:
    AbilityEffectsTest() { loadArena(); }
    void pick(const std::string& type, const nlohmann::json& fields = {}) {
        // The counter gives each pick of a test its own file. Content is cached by path, so a
        // second pick under the same name could get the first one's numbers.
        holder().AddAbility(&ability(writeAbility(std::to_string(picks++), type, fields)));
    }
    float health() const { return hero().CurrentHealth(); }
    int picks = 0;
};

// Stat boosts ----------------------------------------------------------------------------------

struct Boost {
    std::vector<std::pair<std::string, int>> picks;  // kind and percent, in pick order
    Stats stat;
    float value;  // the stat afterwards
};

class StatBoost : public AbilityEffectsTest, public ::testing::WithParamInterface<Boost> {};

TEST_P(StatBoost, RaisesTheStatByAShareOfItsValueAtThePickAndALevelPerPick) {
    const Boost& boost = GetParam();
    for (const auto& [type, percent] : boost.picks) {
        // Each boost reads its percent from a field of its own. The last branch serves the damage
        // boost and both sword kinds, which share _damagePercent.
        const std::string field = type == "SpeedBoostAbilityData"    ? "_speedPercent"
                                  : type == "HealthBoostAbilityData" ? "_healthPercent"
                                  : type == "ResistBoostAbilityData" ? "_resistPercent"
                                                                     : "_damagePercent";
        pick(type, {{field, percent}});
    }
    const bw::Stat& stat = *hero().GetStatByLabel(boost.stat);
    // Boosts compound in pick order: 20% and then 15% on a damage of 10 give 12 and then 13.8, not
    // the 13.5 that adding the percentages would give.
    EXPECT_FLOAT_EQ(stat.Value(), boost.value);
    // The level counts picks, not gains, so the boost of 0 percent leaves damage at 10 and still
    // has to reach level 1.
    EXPECT_EQ(stat.Level(), static_cast<int>(boost.picks.size()));
    // Every listener follows the boosted stat.
    if (boost.stat == Stats::Damage) {
        EXPECT_FLOAT_EQ(attacker().Damage(), boost.value);
    }
    if (boost.stat == Stats::Health) {
        EXPECT_FLOAT_EQ(hero().MaxHealth(), boost.value);
        EXPECT_FLOAT_EQ(health(), 100.f) << "a higher maximum heals nothing";
    }
    EXPECT_EQ(errors(), 0) << logText();
}

// The expected values start from the hero's Speed 5, Health 100, Damage 10 and Resist 10; a speed
// boost of 20%, for instance, gives 5 x 1.2 = 6.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StatBoost,
    ::testing::Values(Boost{{{"SpeedBoostAbilityData", 20}}, Stats::Speed, 6.f},
                      Boost{{{"HealthBoostAbilityData", 25}}, Stats::Health, 125.f},
                      Boost{{{"DamageBoostAbilityData", 20}}, Stats::Damage, 12.f},
                      Boost{{{"ResistBoostAbilityData", 50}}, Stats::Resist, 15.f},
                      Boost{{{"DamageBoostAbilityData", 0}}, Stats::Damage, 10.f},
                      Boost{{{"AshswordAbilityData", 15}}, Stats::Damage, 11.5f},
                      Boost{{{"ZipswordAbilityData", 15}}, Stats::Damage, 11.5f},
                      // The second boost is a share of the value the first left.
                      Boost{{{"DamageBoostAbilityData", 20}, {"AshswordAbilityData", 15}}, Stats::Damage, 13.8f}));

TEST_F(AbilityEffectsTest, TheSwordKindsSwitchTheTrailTheNextStrikeShows) {
    eng::Object& swordObject = sword().object();
    auto trail = [&](const char* name) { return swordObject.find(name)->getComponent<eng::ParticleSystem>(); };
    pick("AshswordAbilityData", {{"_damagePercent", 10}});
    // The hitter is called directly, without a target or an attack state, because the trail is
    // chosen when a strike starts.
    hitter().StartBaseAttack(10.f, false);
    EXPECT_TRUE(trail("FireTrail")->isEmitting());
    EXPECT_FALSE(trail("Trail")->isEmitting());
    hitter().EndHit();

    pick("ZipswordAbilityData", {{"_damagePercent", 10}});
    EXPECT_FALSE(trail("FireTrail")->isEmitting()) << "the trail it replaces stops";
    hitter().StartAutoAttack(10.f, false);
    EXPECT_TRUE(trail("ElectroTrail")->isEmitting());
    EXPECT_FALSE(trail("FireTrail")->isEmitting());
    EXPECT_EQ(errors(), 0) << logText();
}

// Healing ----------------------------------------------------------------------------------------

TEST_F(AbilityEffectsTest, RegenerationHealsInTheFrameAfterThePickThenEveryTickOfGameTime) {
    // A negative amount takes health away: the hero drops to 50, which leaves room for the heals
    // to show.
    hero().RestoreHealth(-50.f);
    pick("RegenerationAbilityData", {{"_healthPercent", 10}, {"_tickInterval", 3}});
    std::vector<std::pair<double, float>> heals;  // game time and health after each heal
    float last = health();
    auto run = [&](float seconds) {
        const double end = now() + seconds;
        // The small margin keeps rounding in the summed frame times from adding one frame too
        // many.
        while (now() < end - 1e-6) {
            frames(1);
            // last is updated in the same call that records the heal, so one change of health
            // gives one entry.
            if (health() != last) heals.emplace_back(now(), last = health());
        }
    };
    const double picked = now();
    run(3.5f);
    ASSERT_EQ(heals.size(), 2u);
    EXPECT_NEAR(heals[0].first, picked + kFrame, 1e-6) << "the first heal comes in the first frame";
    EXPECT_FLOAT_EQ(heals[0].second, 60.f) << "10% of the maximum of 100";
    EXPECT_GE(heals[1].first - heals[0].first, 3.0 - 1e-6);
    EXPECT_LT(heals[1].first - heals[0].first, 3.0 + kFrame + 1e-6) << "at most a frame late";
    EXPECT_FLOAT_EQ(heals[1].second, 70.f);

    hero().UpgradeStat(Stats::Health);  // the maximum becomes 120
    (*tw)->time().setTimeScale(0.f);
    run(0.f);
    // Frames are counted here because run waits for game time to pass, and at a time scale of 0 it
    // would not come to an end.
    for (int i = 0; i < 300; ++i) frames(1);  // five seconds of real time, none of game time
    EXPECT_EQ(health(), 70.f) << "no heal while the game stands still";
    (*tw)->time().setTimeScale(1.f);
    // The second heal came about 3 s after the pick and 3.5 s had been played, so three more
    // seconds reach the third heal, near 6 s, but not a fourth. It adds 12 to the 70.
    run(3.f);
    ASSERT_EQ(heals.size(), 3u);
    EXPECT_FLOAT_EQ(heals[2].second, 82.f) << "10% of the new maximum of 120";
    EXPECT_EQ(errors(), 0) << logText();
}

// Enemies wait in a parking place, are moved into the blade for one strike and are then moved away
// again, so each strike meets exactly the enemies it is given. bladeHit measures what the blade
// does by touch, and jumpStrike what a landing does to the area around the hero.
class BladeTest : public AbilityEffectsTest {
protected:
    static constexpr int kPhysicsStepFrames = 2;  // frames that hold at least one physics step
    using Enemies = std::vector<eng::Ref<bw::Enemy>>;
    // Small enemies (thicker than the blade, which sways with the hero's idle pose) waiting far
    // from the hero.
    Enemies spawnParked(int count, float health) {
        // Names go on counting from call to call, but places start again at parking(0), so a
        // second group would stand inside a first one that is still parked.
        Enemies enemies;
        for (int i = 0; i < count; ++i)
            enemies.emplace_back(&spawnEnemy(parking(i), {.health = health, .radius = 0.2f, .height = 0.6f},
                                             "Enemy" + std::to_string(next++)));
        return enemies;
    }
    // Along the blade, each overlapping it and clear of the hero; the touch is seen at the next step.
    void intoTheBlade(const Enemies& enemies) {
        // The points are in the sword's own space and so follow its pose. They start at 0.7 along
        // its z axis and lie 0.15 apart: 0.7, 0.85 and 1.0 for three enemies.
        for (size_t i = 0; i < enemies.size(); ++i)
            enemies[i]->transform().setPosition(
                sword().object().transform().transformPoint({0.f, 0.f, 0.7f + 0.15f * static_cast<float>(i)}));
    }
    void park(const Enemies& enemies) {
        // The place follows from the index in the list passed in, so a list holding one enemy
        // parks it at the first place, wherever it stood before.
        for (size_t i = 0; i < enemies.size(); ++i) enemies[i]->transform().setPosition(parking(static_cast<int>(i)));
        // These frames let the physics see the enemies leave, so that the next strike counts as a
        // new touch.
        frames(kPhysicsStepFrames);
    }
    // What a strike's animation does: arm the blade, which the enemies then enter.
    void bladeHit(const Enemies& enemies, float damage) {
        // The blade is armed before the enemies move in, because a hit comes from an enemy
        // entering an armed blade at a physics step.
        sword().StartAttack(damage);
        intoTheBlade(enemies);
        frames(kPhysicsStepFrames);
        sword().StopAttack();
        park(enemies);
    }
    // A jump strike's landing and end next to the enemies, as the attack controller and the clip
    // drive them.
    void jumpStrike(const Enemies& enemies, float damage) {
        // No frame passes between the hitter calls below, so the enemies must already be in place,
        // and the physics must have stepped, before the strike begins. It also means that the
        // blade is armed for no physics step, and the damage measured is the area's.
        intoTheBlade(enemies);
        frames(kPhysicsStepFrames);
        hitter().StartMoveToRageAttack(damage, false);
        hitter().StartRageAttack();
        hitter().ActivateSword();
        hitter().EndHit();
        park(enemies);
    }
    float totalHealth(const Enemies& enemies) const {
        float total = 0.f;
        for (const auto& enemy : enemies) total += enemy->Health();
        return total;
    }

private:
    // Places are 2 units apart, far more than the 0.2 radius of these enemies, so parked ones
    // don't touch.
    static glm::vec3 parking(int i) { return {20.f + 2.f * static_cast<float>(i), 5.f, 20.f}; }
    int next = 0;
};

TEST_F(BladeTest, VampirismHealsByTheBaseDamageOncePerEnemyTheBladeTouchesAndNotForAreaStrikes) {
    hero().RestoreHealth(-50.f);
    pick("VampirismAbilityData", {{"_vampirismPercent", 30}});
    const Enemies enemies = spawnParked(3, 1000.f);
    frames(1);
    // The strike is given 60 while the Damage stat stays at 10, which tells the two possible bases
    // apart: 30% of 10 heals 3, while 30% of 60 would heal 18.
    bladeHit(enemies, 60.f);  // what a critical base strike deals with a damage of 10
    EXPECT_FLOAT_EQ(totalHealth(enemies), 2940.f) << "one enemy per swing";
    EXPECT_FLOAT_EQ(health(), 53.f) << "30% of the base damage 10, not of the 60 dealt";

    pick("SplashAttackAbilityData");
    // Three touches deal 3 x 60 = 180 and heal 3 x 3 = 9, taking health from 53 to 62.
    bladeHit(enemies, 60.f);
    EXPECT_FLOAT_EQ(totalHealth(enemies), 2760.f) << "three enemies per swing";
    EXPECT_FLOAT_EQ(health(), 62.f) << "a heal per enemy touched";

    pick("AreaAttackAbilityData");
    // The area takes 3 x 20 = 60 from the total. Health must stay at 62 although vampirism is
    // still held.
    jumpStrike(enemies, 20.f);
    EXPECT_FLOAT_EQ(totalHealth(enemies), 2700.f) << "the area hit all";
    EXPECT_FLOAT_EQ(health(), 62.f) << "area strikes heal nothing";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(BladeTest, SpinAttackChargesOnEveryCountToChargeThAreaKillAndOnNoOtherKill) {
    pick("SpinAttackAbilityData", {{"_countToCharge", 2}});
    // With 5 health, one hit of 10 kills, so each strike that lands adds one entry to deaths.
    const Enemies enemies = spawnParked(4, 5.f);
    frames(1);
    jumpStrike({enemies[0]}, 10.f);
    EXPECT_TRUE(deaths.empty()) << "without AreaAttack a jump strike has no area";
    bladeHit({enemies[0]}, 10.f);
    bladeHit({enemies[1]}, 10.f);
    ASSERT_EQ(deaths.size(), 2u);
    // Two blade kills equal _countToCharge, so the charge would be ready by now if they counted.
    EXPECT_FALSE(attacker().IsSpinAttackActivated()) << "blade kills do not count";

    pick("AreaAttackAbilityData");
    jumpStrike({enemies[2]}, 10.f);
    ASSERT_EQ(deaths.size(), 3u);
    EXPECT_FALSE(attacker().IsSpinAttackActivated()) << "one area kill of two";
    jumpStrike({enemies[3]}, 10.f);
    ASSERT_EQ(deaths.size(), 4u);
    EXPECT_TRUE(attacker().IsSpinAttackActivated());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(AbilityEffectsTest, CriticalAttackMultipliesTheStrikeItMakesCritical) {
    pick("KritAttackAbilityData", {{"_kritChance", 100}, {"_damageMultiplier", 3}});
    bw::Enemy& enemy = spawnEnemy({0.f, 0.f, 2.f}, {.standing = true});
    // The detector finds its target while frames run, so the attack has to wait until it has one.
    ASSERT_TRUE(runUntil(
        [&] {
            bw::Enemy* current = nullptr;
            return hero().getComponent<bw::EnemyDetector>()->TryGetEnemy(current);
        },
        1.f));
    attacker().TryAttack();
    // This pins down the kind of strike, since the expected damage of 10 x 2 x 3 = 60 uses the
    // base strike's factor of 2.
    ASSERT_EQ(attacker().CurrentAttackState(), bw::PlayerAttacker::AttackState::BaseAttack);
    // The wait ends at the first loss of health, so the number below is that of a single hit.
    ASSERT_TRUE(runUntil([&] { return enemy.Health() < 1000.f; }, 3.f));
    EXPECT_FLOAT_EQ(enemy.Health(), 940.f) << "10 x 2 for a base strike x 3";
    EXPECT_EQ(errors(), 0) << logText();
}

// Automatic spells -----------------------------------------------------------------------------------

struct AutoSpell {
    const char* type;
    // The field of the ability that holds the path of its launcher asset.
    const char* field;
    const char* projectileTemplate;
    const char* projectileName;
    bool onTheHero;  // made a child of the hero
};

class AutomaticSpell : public AbilityEffectsTest, public ::testing::WithParamInterface<AutoSpell> {
protected:
    std::vector<eng::Object*> projectiles() const {
        // A fired projectile may be a root of the scene or a child of the hero, so both places are
        // searched under the same name. Children already being destroyed are left out of the
        // count.
        std::vector<eng::Object*> found = roots(GetParam().projectileName);
        for (const auto& child : hero().object().children())
            if (child->name() == GetParam().projectileName && !child->isDestroying()) found.push_back(child.get());
        return found;
    }
};

TEST_P(AutomaticSpell, FiresOnlyWhileTheHeroTargetsAnEnemyOncePerCooldown) {
    const AutoSpell& kind = GetParam();
    // The launcher must be on disk before the pick, because the ability names it by path. One
    // projectile per shot lets the number of projectiles stand for the number of shots.
    content.write("data/abilities/test_launcher.json", nlohmann::json{{"type", "SpellProjectileData"},
                                                                     {"_projectaileTemplate", kind.projectileTemplate},
                                                                     {"_projectileDamage", 5},
                                                                     {"_projectileSpeed", 1},
                                                                     {"_cooldown", 1.5},
                                                                     {"_countProjectilies", 1},
                                                                     {"_isNonTarget", !kind.onTheHero ? false : true}}
                                                          .dump());
    pick(kind.type, {{kind.field, "data/abilities/test_launcher.json"}});
    // Three seconds are twice the cooldown of 1.5 s, so the cooldown can't be what holds the shot
    // back.
    runFor(3.f);
    EXPECT_TRUE(projectiles().empty()) << "no target, no shot, however long the cooldown has passed";

    spawnEnemy({0.f, 1.f, 9.f});
    bw::EnemyDetector& detector = *hero().getComponent<bw::EnemyDetector>();
    bw::Enemy* target = nullptr;
    ASSERT_TRUE(runUntil([&] { return detector.TryGetEnemy(target); }, 1.f));
    EXPECT_TRUE(projectiles().empty()) << "the search comes after the frame's ability work";
    // The target was found after this frame's ability work, so the shot can come in the next frame
    // at the earliest.
    frames(1);
    ASSERT_EQ(projectiles().size(), 1u) << "the first frame of ability work with a target fires";
    EXPECT_EQ(projectiles()[0]->parent() == &hero().object(), kind.onTheHero);
    const double fired = now();
    // The count passes 1 only while the first projectile still exists. The result of the wait
    // isn't needed: if no second shot comes, it stops about 2 s after the first, and the check
    // below fails.
    runUntil([&] { return projectiles().size() > 1 || (*tw)->time().time() > fired + 2.0; }, 3.f);
    EXPECT_NEAR(now() - fired, 1.5, kFrame + 1e-6) << "the next shot once the cooldown has passed";
    EXPECT_EQ(errors(), 0) << logText();
}

// Each case is named after its projectile, so the names must be unique and made of characters that
// GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Kinds, AutomaticSpell,
                         ::testing::Values(AutoSpell{"FireBallAbilityData", "_fireBallData", "templates/abilities/missle.json",
                                                     "Missle", false},
                                           AutoSpell{"SpikeArmorAbilityData", "_spikeArmorData",
                                                     "templates/abilities/ink_swell.json", "InkSwell", true}),
                         [](const auto& info) { return std::string(info.param.projectileName); });

// The inventory ----------------------------------------------------------------------------------

TEST_F(AbilityEffectsTest, SpellsExpanderRaisesTheCapacityAndNeedsNoInventory) {
    pick("SpellExpanderAbilityData", {{"_amount", 2}});
    EXPECT_EQ(spells().MaxSpells(), 5);
    // With the inventory gone, the second pick can raise no capacity, but it must still be
    // recorded by the holder and log no error.
    spells().destroy();
    frames(1);
    pick("SpellExpanderAbilityData", {{"_amount", 2}});
    EXPECT_EQ(holder().AbilitiesData().size(), 2u);
    EXPECT_EQ(errors(), 0) << logText();
}

class Duplicator : public AbilityEffectsTest, public ::testing::WithParamInterface<int> {};

TEST_P(Duplicator, PutsTheCastSpellBackWhenADrawFrom0To100IsAtMostTheChance) {
    const int chance = GetParam();
    pick("SpellDuplicatorAbilityData", {{"_chance", chance}});
    const bw::SpellData* kind = game_testing::spellKind(**tw, "black_hole");
    giveSpell();
    int copies = 0;
    for (int cast = 0; cast < 303; ++cast) {
        // This is a copy of the world's generator, so drawing from it shows the next number
        // without using it up. Nothing else may draw between this line and TryGetSpell, or the
        // forecast would be for another number.
        eng::Random next = (*tw)->random();  // what the duplicator will draw
        // The range has 101 values, so a chance of 25 wins on 26 of them, 100 wins on all and 0
        // still wins on one. With 303 casts, a chance of 0 gives 303 / 101 = 3 copies on average.
        const bool expected = next.rangeInclusive(0, 100) <= chance;
        bw::SpellCaster* taken = nullptr;
        ASSERT_TRUE(spells().TryGetSpell(kind, taken));
        // Each cast starts with exactly one spell in the inventory, so what is left is the copy,
        // or nothing.
        ASSERT_EQ(spells().SpellsCount(), expected ? 1 : 0) << "cast " << cast;
        copies += expected;
        taken->object().destroy();
        // A copy already refills the inventory, so a new orb is given only when there was none.
        // This keeps the count at one for the next cast.
        if (!expected) giveSpell();
    }
    if (chance == 0) {
        EXPECT_GT(copies, 0) << "a draw of 0 still wins";
    }
    if (chance == 100) {
        EXPECT_EQ(copies, 303);
    }
    EXPECT_EQ(errors(), 0) << logText();
}

// 0 and 100 test the two ends of the inclusive comparison, and 25 a mix of wins and losses.
INSTANTIATE_TEST_SUITE_P(Chances, Duplicator, ::testing::Values(0, 25, 100));

}  // namespace
}  // namespace abilities_test

// Damage, death and healing of the hero.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/player/interfaces.h"
#include "tests/game_player_stats/hero_fixture.h"

namespace player_test {
namespace {

using bw::Stats;

// The expected health is 100 - damage * (100 - resist) / 100. Resist 20 turns 10 damage into 8 and
// leaves 92; resist 150 turns it into -5 and leaves 105. Health is limited neither at the maximum
// nor at zero.
TEST_F(HeroTest, DamageIsReducedByResistAndKillsAtZeroOrBelow) {
    struct Row {
        const char* name;
        float resist;  // added to the Resist stat before the hit
        float damage;
        float health;  // expected current health after the hit (maximum 100)
        bool dies;
    };
    const Row rows[] = {
        {"resist 20 takes a fifth off", 20, 10, 92, false},
        {"resist 100 is harmless", 100, 50, 100, false},
        {"resist above 100 heals", 150, 10, 105, false},
        {"negative damage heals past the maximum", 0, -10, 110, false},
        {"exactly zero kills", 0, 100, 0, true},
        {"half resist, exactly zero kills", 50, 200, 0, true},
        {"below zero kills", 0, 130, -30, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new hero for each row, so health is back at 100 and resist at the bundle's 0.
        startedHero();
        player->GetStatByLabel(Stats::Resist)->Increase(r.resist);
        // Raising the stat has already recorded a Resist event, which does not belong to the hit.
        listener->events.clear();

        EXPECT_EQ(hit(r.damage, !r.dies), r.dies);
        EXPECT_EQ(player->CurrentHealth(), r.health);
        Events expected{{"Health", r.health / 100.f}};  // raised even when nothing changed
        if (r.dies) expected.emplace_back("Died", 0.f);
        EXPECT_EQ(listener->events, expected);
    }
}

// Died carries the position handed to the hit, not the hero's own. The second hit takes health
// from 0 to -10, a fraction of -0.1.
TEST_F(HeroTest, EveryHitAtOrBelowZeroRaisesDiedAgainWithItsPosition) {
    startedHero();
    EXPECT_TRUE(hit(100, false, {1, 2, 3}));
    EXPECT_TRUE(hit(10, false, {4, 5, 6}));
    EXPECT_EQ(player->CurrentHealth(), -10);
    EXPECT_EQ(listener->events, (Events{{"Health", 0.f}, {"Died", 0.f}, {"Health", -0.1f}, {"Died", 0.f}}));
    EXPECT_EQ(listener->deaths, (std::vector<glm::vec3>{{1, 2, 3}, {4, 5, 6}}));

    // Healing after death is not blocked either: there is no dead flag.
    player->RestoreHealth(30);
    EXPECT_EQ(player->CurrentHealth(), 20);
}

TEST_F(HeroTest, OtherPartsReachTheHeroThroughItsInterfaces) {
    startedHero();
    eng::Object* bar = (*tw)->activeScene()->createObject("HealthBar", hero);
    // The health bar is a child of the hero, so the search has to climb to the parent to find the
    // interface.
    eng::Ref<bw::IHealthable> healthable(bar->getComponentInParent<bw::IHealthable>());
    eng::Ref<bw::IDamageable> damageable(hero->getComponent<bw::IDamageable>());
    ASSERT_TRUE(healthable);
    ASSERT_TRUE(damageable);
    std::vector<float> fractions;
    healthable->HealthChanged.add([&](float f) { fractions.push_back(f); });

    // Starts as true, so the false expected below proves that the call wrote it.
    bool isDie = true;
    damageable->TryTakeDamage(25, {}, isDie, false);
    EXPECT_FALSE(isDie);
    EXPECT_EQ(fractions, std::vector<float>{0.75f});
}

// The log tells the amount asked for, not the amount gained: after 30 damage, restoring 50 adds
// only 30 but logs 50. A negative amount is accepted and lowers health.
TEST_F(HeroTest, RestoreHealthCapsAtMaximumAndLogsTheRequestedAmount) {
    // The two texts pin the number format: enough digits to tell the float apart, and an exponent
    // for very large or small values. A null current leaves the second line unchecked.
    struct Row {
        float damage;  // taken first, from 100
        float amount;
        float health;
        const char* restored;
        const char* current;
    };
    const Row rows[] = {
        {30, 50, 100, "Restored + 50 hp", "Current : 100"},
        {30, 2.5f, 72.5f, "Restored + 2.5 hp", "Current : 72.5"},
        {50, 1.f / 3.f, 50.f + 1.f / 3.f, "Restored + 0.33333334 hp", "Current : 50.333332"},
        {0, -10, 90, "Restored + -10 hp", "Current : 90"},
        {0, 1e10f, 100, "Restored + 1E+10 hp", "Current : 100"},
        {99.99f, 0.00001f, 100.f - 99.99f + 0.00001f, "Restored + 1E-05 hp", nullptr},
        {0, 123456789.f, 100, "Restored + 123456790 hp", "Current : 100"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.restored);
        startedHero();
        hit(r.damage, false);
        listener->events.clear();
        // The log keeps growing over the rows, so the new lines are found by counting from here.
        const size_t linesBefore = tw->logLines().size();

        player->RestoreHealth(r.amount);
        // An exact comparison. The row with 99.99 damage therefore computes its expected value in
        // the same order as the hero does, with the same rounding.
        EXPECT_EQ(player->CurrentHealth(), r.health);
        EXPECT_EQ(listener->events, (Events{{"Health", r.health / 100.f}}));
        const auto& lines = tw->logLines();
        ASSERT_EQ(lines.size(), linesBefore + 2);
        EXPECT_EQ(lines[linesBefore], r.restored);
        if (r.current) {
            EXPECT_EQ(lines[linesBefore + 1], r.current);
        }
    }
}

TEST_F(HeroTest, RaisingMaximumHealthLowersTheFractionUntilFullHealing) {
    startedHero();
    hit(50, false);
    listener->events.clear();

    // A larger maximum does not heal: current health stays at 50, so the fraction falls from
    // 50/100 to 50/120.
    player->GetStatByLabel(Stats::Health)->Increase(20);
    // The hero's own reaction was subscribed first, so its HealthChanged comes before a
    // later listener hears MaxHealthChanged.
    EXPECT_EQ(listener->events, (Events{{"Health", 50.f / 120.f}, {"MaxHealth", 120.f}}));
    EXPECT_EQ(player->CurrentHealth(), 50);
    EXPECT_EQ(player->MaxHealth(), 120);

    listener->events.clear();
    // Fills up to the raised maximum of 120, not the 100 the hero started with.
    player->RestoreFullHealth();
    EXPECT_EQ(listener->events, (Events{{"Health", 1.f}}));
    EXPECT_EQ(player->CurrentHealth(), 120);
}

}  // namespace
}  // namespace player_test

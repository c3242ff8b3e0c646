// The hero's start-up, its stats, upgrades and the stat relay.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/game_player_stats/hero_fixture.h"

namespace player_test {
namespace {

using bw::Stats;

// The whole sequence is compared, so both the order and the doubled Health event are part of what
// listeners may rely on.
TEST_F(HeroTest, StartUpAnnouncesHealthTwiceThenEveryStatBeforeTheFirstFrame) {
    makeHero();
    EXPECT_TRUE(listener->events.empty()) << "nothing is raised before the first frame";

    tw->frames(1);
    EXPECT_EQ(listener->events, (Events{{"Health", 1.f},
                                        {"Health", 1.f},
                                        {"MaxHealth", 100.f},
                                        {"Damage", 10.f},
                                        {"Speed", 5.f},
                                        {"Resist", 0.f}}));
    EXPECT_EQ(player->CurrentHealth(), 100);
    EXPECT_EQ(player->MaxHealth(), 100);

    // Further frames must add nothing to the six events of the first.
    tw->frames(3);
    EXPECT_EQ(listener->events.size(), 6u) << "start-up runs once";
    EXPECT_EQ((*tw)->errorCount(), 0);
}

// No frame runs here, so the stats must already exist once the hero is created, each at level 0
// with the value from its bundle record.
TEST_F(HeroTest, OneStatPerLabelInStatsOrderFromTheBundle) {
    makeHero();
    struct Row {
        Stats label;
        float value, perLevel;
    };
    const Row rows[] = {{Stats::Health, 100, 20}, {Stats::Damage, 10, 3}, {Stats::Speed, 5, 0.5f}, {Stats::Resist, 0, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(bw::StatName(r.label));
        const bw::Stat* stat = player->GetStatByLabel(r.label);
        // Stops the test before the pointer is used; GetStatByLabel() returns null for a label
        // without a stat.
        ASSERT_NE(stat, nullptr);
        EXPECT_EQ(stat->Label(), r.label);
        EXPECT_EQ(stat->Value(), r.value);
        EXPECT_EQ(stat->Level(), 0);
        EXPECT_EQ(stat->Data().Label, r.label);
        EXPECT_EQ(stat->Data().ValuePerLevel, r.perLevel);
    }
    EXPECT_EQ(player->GetStatByLabel(Stats::Health)->Data().Icon, "ui/stats/health.png");
}

// UpgradeStat() announces the change twice, whereas a direct Increase() does so once. For Health
// both announcements bring a pair of events, which makes four.
TEST_F(HeroTest, UpgradeStatAddsOneLevelAndRaisesTheStatEventTwice) {
    struct Row {
        Stats label;
        float value;  // after one upgrade
        Events events;
    };
    // The maximum grows by 20 while current health stays at 100.
    const float fraction = 100.f / 120.f;
    const Row rows[] = {
        {Stats::Health, 120, {{"Health", fraction}, {"MaxHealth", 120}, {"Health", fraction}, {"MaxHealth", 120}}},
        {Stats::Damage, 13, {{"Damage", 13}, {"Damage", 13}}},
        {Stats::Speed, 5.5f, {{"Speed", 5.5f}, {"Speed", 5.5f}}},
        {Stats::Resist, 5, {{"Resist", 5}, {"Resist", 5}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(bw::StatName(r.label));
        // Each row gets its own hero, so upgrades do not add up from row to row.
        startedHero();
        player->UpgradeStat(r.label);
        EXPECT_EQ(listener->events, r.events);
        EXPECT_EQ(player->GetStatByLabel(r.label)->Value(), r.value);
        EXPECT_EQ(player->GetStatByLabel(r.label)->Level(), 1);
    }
    // The upgraded resist is the one hits use: 95% of 10.
    hit(10, false);
    EXPECT_EQ(player->CurrentHealth(), 90.5f);
}

// Each Increase() counts as one level whatever its amount, so two boosts and one upgrade give
// level 3.
TEST_F(HeroTest, DirectIncreaseRelaysOnceAndCountsALevel) {
    startedHero();
    bw::Stat& speed = *player->GetStatByLabel(Stats::Speed);
    std::vector<Stats> increased;
    speed.StatIncreased.add([&](Stats s) { increased.push_back(s); });

    speed.Increase(1.5f);  // a boosting ability
    // Stored before it is applied, since it depends on the value at this moment: 6.5 gives about
    // 0.65. The checks below reuse it to get the same rounding.
    const float boost = speed.Value() * 0.1f;
    speed.Increase(boost);  // a percentage of the current value
    EXPECT_EQ(listener->events, (Events{{"Speed", 6.5f}, {"Speed", 6.5f + boost}}));
    EXPECT_EQ(increased, (std::vector<Stats>{Stats::Speed, Stats::Speed}));
    EXPECT_EQ(speed.Level(), 2);

    player->UpgradeStat(Stats::Speed);
    EXPECT_EQ(speed.Level(), 3);
    // The upgrade adds the bundle's 0.5 per level, unaffected by the boosts before it.
    EXPECT_EQ(speed.Value(), 6.5f + boost + 0.5f);
}

// While the hero is disabled its stats still change, but no events follow. Damage goes to 11 and
// maximum health to 120 in silence.
TEST_F(HeroTest, ADisabledHeroNeitherRelaysNorReactsAndReenablingSubscribesOnce) {
    startedHero();
    player->setEnabled(false);
    player->GetStatByLabel(Stats::Damage)->Increase(1);
    player->GetStatByLabel(Stats::Health)->Increase(20);
    EXPECT_TRUE(listener->events.empty());
    // Had the hero taken over this resist of 50, the hit below would cost only 5 and leave 95
    // instead of 90.
    player->ResistChanged.raise(50);  // its own reaction is off too
    hit(10, false);
    EXPECT_EQ(player->CurrentHealth(), 90);

    player->setEnabled(true);
    // Cleared after enabling, so only the two increases below are recorded.
    listener->events.clear();
    player->GetStatByLabel(Stats::Damage)->Increase(1);
    player->GetStatByLabel(Stats::Health)->Increase(20);
    // A single entry shows that enabling did not subscribe twice. The value 12 includes the
    // increase made while disabled: 10 + 1 + 1.
    EXPECT_EQ(listener->only("Damage"), (Events{{"Damage", 12}}));
    EXPECT_EQ(listener->only("MaxHealth"), (Events{{"MaxHealth", 140}}));
    EXPECT_EQ(listener->only("Health"), (Events{{"Health", 90.f / 140.f}}));
}

// The failure inside the hero's creation does not reach makeHero() as an exception; the world logs
// it and counts it as an error.
TEST_F(HeroTest, ABundleWithoutARecordFailsTheHerosCreationNamingFileAndLabel) {
    content.write("data/stats/no_resist.json", R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Health", "Value": 100}, {"Label": "Damage", "Value": 10}, {"Label": "Speed", "Value": 5}]})");
    makeHero("data/stats/no_resist.json");
    ASSERT_EQ((*tw)->errorCount(), 1);
    const std::string& error = tw->logLines().back();
    EXPECT_NE(error.find("Hero Player.onCreate"), std::string::npos) << error;
    // The path ends at the list itself, since there is no record of the absent label to point to.
    EXPECT_NE(error.find("data/stats/no_resist.json: /_statsData: "), std::string::npos) << error;
    EXPECT_NE(error.find("\"Label\": \"Resist\""), std::string::npos) << error;
    EXPECT_EQ(player->GetStatByLabel(Stats::Resist), nullptr);

    tw->frames(2);  // the broken hero reports again at start-up and the game goes on
    EXPECT_EQ((*tw)->errorCount(), 2);
    EXPECT_NE(tw->logLines().back().find("no Resist stat"), std::string::npos) << tw->logLines().back();
}

// An empty path leaves the bundle field unset.
TEST_F(HeroTest, AMissingBundleIsANullReferenceNamingTheField) {
    makeHero("");
    ASSERT_EQ((*tw)->errorCount(), 1);
    EXPECT_NE(tw->logLines().back().find("_statsBundleData is not set"), std::string::npos) << tw->logLines().back();
    // Called straight from the test, so the exception arrives here instead of ending up in the
    // world's log.
    EXPECT_THROW(player->UpgradeStat(Stats::Damage), eng::NullReferenceError);
}

}  // namespace
}  // namespace player_test

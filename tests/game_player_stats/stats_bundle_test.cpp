// The stat bundle asset: lookup by label, load errors, and the shipped hero bundle.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/world.h"
#include "tests/game_player_stats/hero_fixture.h"

namespace player_test {
namespace {

using bw::Stats;

// Gives null when the asset is of another type, so callers check the result before using it.
std::shared_ptr<bw::StatsBundleData> loadBundle(eng::World& world, const std::string& path) {
    return std::dynamic_pointer_cast<bw::StatsBundleData>(world.content().loadAsset(path));
}

// When a label appears twice the earlier record wins: Damage is 1, not 3. A label without a record
// gives null instead of an error, so the caller has to check.
TEST_F(HeroTest, LookupGivesTheFirstRecordOfALabelOrNothing) {
    content.write("data/stats/doubled.json", R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Damage", "Value": 1}, {"Label": "Health", "Value": 2}, {"Label": "Damage", "Value": 3}]})");
    auto bundle = loadBundle(**tw, "data/stats/doubled.json");
    ASSERT_TRUE(bundle);
    ASSERT_NE((*bundle)[Stats::Damage], nullptr);
    EXPECT_EQ((*bundle)[Stats::Damage]->Value, 1);
    EXPECT_EQ((*bundle)[Stats::Health]->Value, 2);
    EXPECT_EQ((*bundle)[Stats::Speed], nullptr);
}

TEST_F(HeroTest, AnUnknownLabelIsALoadErrorAtItsPlace) {
    content.write("data/stats/mana.json", R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Health", "Value": 100}, {"Label": "Mana", "Value": 10}]})");
    try {
        (*tw)->content().loadAsset("data/stats/mana.json");
        FAIL() << "loaded a bundle with an unknown label";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.file(), "data/stats/mana.json");
        // Indexes count from zero, so this is the second record, and the path leads down to the
        // faulty field.
        EXPECT_EQ(e.where(), "/_statsData/1/Label");
        // The file itself does not mention Resist, so its name can only come from a list of known
        // labels in the message.
        EXPECT_NE(e.message().find("\"Resist\""), std::string::npos) << e.what();
    }
}

// Checks ranges instead of exact numbers, so the shipped values can be rebalanced without changing
// the test.
TEST(ShippedHeroStats, HoldOneUsableRecordPerLabelAndStartTheHeroCleanly) {
    testing_support::TestWorld tw;  // the game's own content folder
    auto bundle = loadBundle(*tw, "data/stats/hero_stats.json");
    ASSERT_TRUE(bundle);
    for (Stats label : bw::kAllStats) {
        SCOPED_TRACE(bw::StatName(label));
        const bw::StatData* data = (*bundle)[label];
        ASSERT_NE(data, nullptr);
        // Zero is allowed: such a stat simply gains nothing from an upgrade.
        EXPECT_GE(data->ValuePerLevel, 0);
        if (label == Stats::Resist) {
            EXPECT_GE(data->Value, 0);
            EXPECT_LT(data->Value, 100) << "a percentage; 100 would make the hero immortal";
        } else {
            EXPECT_GT(data->Value, 0);
        }
    }

    eng::Object* hero = tw.scene().createObject("Hero");
    // Deactivated before Player is added, because the bundle must be set before the hero is
    // created; activating it earlier would report an unset field.
    hero->setActive(false);
    auto* player = hero->addComponent<bw::Player>();
    setField(*player, "_statsBundleData", "data/stats/hero_stats.json");
    hero->setActive(true);
    tw.frames(1);
    EXPECT_EQ(tw->errorCount(), 0);
    // The hero starts with full health, equal to the Health value of the bundle loaded above.
    EXPECT_EQ(player->CurrentHealth(), (*bundle)[Stats::Health]->Value);
}

}  // namespace
}  // namespace player_test

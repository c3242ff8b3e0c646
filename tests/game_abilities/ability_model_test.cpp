// The ability model: each kind's fixed label and headline number, the shipped assets and
// bundles, and the holder (one activation per asset, disposal at the hero's death and when the
// holder goes, the pick published as a fact).
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/abilities/abilities_data_bundle.h"
#include "game/abilities/ability_holder.h"
#include "game/core/game_facts.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "tests/game_abilities/abilities_fixture.h"

namespace abilities_test {
namespace {

using bw::AbilityLabel;

// An ability that writes what is done to it.
class SpyAbility : public bw::AbilityData {
public:
    // Each spy of a fixture writes to the same journal, so one list shows the order of calls
    // across several abilities.
    SpyAbility(AbilityLabel label, Journal& journal) : AbilityData(label), journal_(journal) {}
    void Update() override { ++updates; }
    void Activate(bw::Player&) override {
        // A second Activate while the first is live leaves no line, so every "activate" in the
        // journal stands for a real change of state.
        if (_ability) return;
        _ability = std::make_unique<Live>();
        journal_.push_back("activate " + std::string(bw::AbilityLabelName(Label)));
    }
    void Dispose() override {
        // The line has to be written before the reset, because it depends on there being something
        // live. Disposing an idle spy writes nothing, which lets a test see from the journal's
        // length that nothing was disposed twice.
        if (_ability) journal_.push_back("dispose " + std::string(bw::AbilityLabelName(Label)));
        _ability.reset();
    }
    // Counts calls on the asset itself; the Update of Live is left empty and counts nothing.
    int updates = 0;

private:
    struct Live : Ability {
        void Update() override {}
    };
    // Held by reference, so the journal must outlive the spy.
    Journal& journal_;
};

struct Kind {
    const char* type;
    const char* name;  // the card's title, as the player reads it
    nlohmann::json fields;
    // Compared exactly. Most rows repeat a number from their own fields, but the 33 of SpikeArmor
    // comes from the projectile file it names, and rows with 0 have no headline number to show.
    float points;  // what GetPoints gives
};

// Row order matters: a row's index is compared with the numeric value of its label. A new kind
// goes in the row that matches its label's value, and the count of 16 in the tests grows with it.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"KritAttackAbilityData", "CriticalAttack", {{"_kritChance", 30}, {"_damageMultiplier", 2}}, 30},
        {"SpeedBoostAbilityData", "SpeedBoost", {{"_speedPercent", 11}}, 11},
        {"HealthBoostAbilityData", "HealthBoost", {{"_healthPercent", 12}}, 12},
        {"DamageBoostAbilityData", "DamageBoost", {{"_damagePercent", 13}}, 13},
        {"ResistBoostAbilityData", "ResistBoost", {{"_resistPercent", 14}}, 14},
        {"RegenerationAbilityData", "Regeneration", {{"_healthPercent", 15}, {"_tickInterval", 2}}, 15},
        {"VampirismAbilityData", "Vampirism", {{"_vampirismPercent", 16}}, 16},
        {"AreaAttackAbilityData", "AreaAttack", {{"_damageAreaSize", 3}}, 0},
        {"SpinAttackAbilityData", "SpinAttack", {{"_countToCharge", 4}, {"_duration", 2}}, 0},
        {"SplashAttackAbilityData", "SplashAttack", nlohmann::json::object(), 0},
        {"FireBallAbilityData", "FireBall", {{"_fireBallData", "data/abilities/fire_ball_projectile.json"}}, 0},
        {"SpellExpanderAbilityData", "SpellsExpander", {{"_amount", 2}}, 2},
        {"SpikeArmorAbilityData", "SpikeArmor", {{"_spikeArmorData", "data/abilities/test_spikes.json"}}, 33},
        {"SpellDuplicatorAbilityData", "Duplicator", {{"_chance", 17}}, 17},
        {"AshswordAbilityData", "Ashsword", {{"_damagePercent", 18}}, 18},
        {"ZipswordAbilityData", "Zipsword", {{"_damagePercent", 19}}, 19},
    };
    return kinds;
}

class AbilityModelTest : public AbilitiesTest {
protected:
    // A derived destructor's body runs before its members are destroyed, while a base class's
    // members go after them. Without this reset the world would outlive the spies, and the holder
    // could dispose abilities that no longer exist.
    ~AbilityModelTest() override { tw.reset(); }  // the holder may still hold the spies

    // Declared before the spies so that it is built first and destroyed last, since they keep a
    // reference to it.
    Journal journal;
    SpyAbility vampirism{AbilityLabel::Vampirism, journal};
    SpyAbility spin{AbilityLabel::SpinAttack, journal};
    SpyAbility regeneration{AbilityLabel::Regeneration, journal};
};

TEST_F(AbilityModelTest, EveryKindKeepsItsOwnLabelWhateverItsFileSaysAndGivesItsHeadlineNumber) {
    // The SpikeArmor row points to this file, so it has to exist before the loop reaches that row.
    content.write("data/abilities/test_spikes.json", R"({"type": "SpellProjectileData", "_projectileDamage": 33})");
    ASSERT_EQ(Kinds().size(), 16u);
    for (size_t i = 0; i < Kinds().size(); ++i) {
        const Kind& kind = Kinds()[i];
        SCOPED_TRACE(kind.type);
        nlohmann::json fields = kind.fields;
        // Row 0 is CriticalAttack itself, so it gets Zipsword instead; each row thus carries a
        // wrong label, and a label taken from the file would fail the index comparison.
        fields["Label"] = i == 0 ? "Zipsword" : "CriticalAttack";  // another kind's label
        bw::AbilityData& data = ability(writeAbility(std::to_string(i), kind.type, fields));
        EXPECT_EQ(static_cast<size_t>(data.GetAbilityLabel()), i) << "labels are numbered in table order";
        EXPECT_EQ(bw::AbilityLabelName(data.GetAbilityLabel()), kind.name);
        // The order of these three checks matters. GetPointsValue gives 0 until GetPoints has been
        // called and the same number afterwards, so calling GetPoints earlier would break the
        // first check.
        EXPECT_EQ(data.GetPointsValue(), 0.f) << "nothing asked for it yet";
        EXPECT_EQ(data.GetPoints(), kind.points);
        EXPECT_EQ(data.GetPointsValue(), kind.points);
        EXPECT_FALSE(data.IsActive());
    }
}

TEST_F(AbilityModelTest, ShippedBundlesHoldOnlyAbilitiesAndTheFullOneEverySixteen) {
    std::set<AbilityLabel> all;
    for (const char* file : {"bundle_all", "bundle_blade", "bundle_arcane"}) {
        SCOPED_TRACE(file);
        auto bundle = std::dynamic_pointer_cast<bw::AbilitiesDataBundle>(
            (*tw)->content().loadAsset(std::string("data/abilities/") + file + ".json"));
        ASSERT_NE(bundle, nullptr);
        EXPECT_GE(bundle->AbilityCount(), 5) << "enough for a level of five waves";
        std::set<AbilityLabel> labels;
        for (int i = 0; i < bundle->AbilityCount(); ++i) {
            // An assertion rather than an expectation, because the next line dereferences the
            // entry.
            ASSERT_TRUE((*bundle)[i]);
            labels.insert((*bundle)[i]->GetAbilityLabel());
        }
        // The set drops repeats, so the sizes agree only when each label in the bundle is
        // different.
        EXPECT_EQ(labels.size(), static_cast<size_t>(bundle->AbilityCount())) << "no kind twice";
        if (std::string(file) == "bundle_all") all = labels;
        // The count itself is the first index past the end; with 5 abilities the valid ones are 0
        // to 4.
        EXPECT_THROW((*bundle)[bundle->AbilityCount()], std::out_of_range);
        EXPECT_THROW((*bundle)[-1], std::out_of_range);
    }
    // Stays empty, and so fails, if the loop never reaches bundle_all.
    EXPECT_EQ(all.size(), 16u);
}

TEST_F(AbilityModelTest, AnAssetAddedTwiceActsOnceAndEachPickIsPublished) {
    loadArena();
    bw::AbilityData& boost = ability(writeAbility("boost", "DamageBoostAbilityData", {{"_damagePercent", 20}}));
    holder().AddAbility(&boost);
    holder().AddAbility(&boost);
    // A null pick is ignored: it adds no entry to the list, publishes no fact and logs no error,
    // as the checks below show.
    holder().AddAbility(nullptr);
    // 12 is 10 raised by 20 percent once; a second activation would have pushed it further.
    EXPECT_FLOAT_EQ(stat(bw::Stats::Damage), 12.f);
    EXPECT_FLOAT_EQ(attacker().Damage(), 12.f) << "the attack controller follows the stat";
    EXPECT_EQ(holder().AbilitiesData(), std::vector<bw::AbilityData*>{&boost});

    std::vector<std::string> picked;
    for (const bw::GameFact& fact : bw::FactsOf(**tw).Facts())
        if (fact.kind == bw::FactKind::AbilityPicked) {
            picked.push_back(fact.name);
            EXPECT_TRUE(fact.hero);
            EXPECT_EQ(fact.subject, hero().object().handle());
        }
    // Three calls to AddAbility leave one fact, so neither the repeated asset nor the null is
    // published.
    EXPECT_EQ(picked, std::vector<std::string>{"DamageBoost"});
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(AbilityModelTest, TheHeroesDeathDisposesInPickOrderAndALaterPickActivatesAfresh) {
    loadArena();
    holder().AddAbility(&vampirism);
    holder().AddAbility(&spin);
    frames(3);
    EXPECT_EQ(vampirism.updates, 3);
    EXPECT_EQ(spin.updates, 3);

    // An out parameter: TryTakeDamage reports through it whether the hero is dead. The rest of the
    // test needs that death, hence the assertion.
    bool isDie = false;
    hero().TryTakeDamage(1000.f, glm::vec3(0.f), isDie, false);
    ASSERT_TRUE(isDie);
    // Disposal runs in the order of the picks, not in reverse, so an ability picked earlier is
    // taken down first.
    EXPECT_EQ(journal, (Journal{"activate Vampirism", "activate SpinAttack", "dispose Vampirism", "dispose SpinAttack"}));
    EXPECT_TRUE(holder().AbilitiesData().empty());
    EXPECT_FALSE(vampirism.IsActive());
    frames(2);
    EXPECT_EQ(vampirism.updates, 3) << "nothing held, nothing updated";

    hero().TryTakeDamage(10.f, glm::vec3(0.f), isDie, false);  // dead again: Died comes again
    // Still the two activations and two disposals from before: the list was emptied at the first
    // death, so the second finds nothing to dispose.
    EXPECT_EQ(journal.size(), 4u);
    // The same asset as before the death. It activates again because the holder has forgotten it;
    // while still held, a second add would have been ignored.
    holder().AddAbility(&spin);
    EXPECT_EQ(journal.back(), "activate SpinAttack");
    EXPECT_TRUE(spin.IsActive());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(AbilityModelTest, AHolderDestroyedWithItsHeroDisposesWhatItHeld) {
    loadArena();
    holder().AddAbility(&regeneration);
    hero().object().destroy();
    // Gives the destruction a frame to take effect before the journal is read. No damage is dealt
    // here, so the disposal comes from the holder going and not from a death.
    frames(1);
    EXPECT_EQ(journal, (Journal{"activate Regeneration", "dispose Regeneration"}));
    EXPECT_FALSE(regeneration.IsActive());
}

TEST_F(AbilityModelTest, AHolderWithoutAHeroIsAnError) {
    loadArena({.holder = false});
    eng::Object& stray = *scene->createObject("Stray");
    stray.addComponent<bw::AbilityHolder>();
    // No frame runs between adding the component and this count, so the error is logged as the
    // component is added.
    EXPECT_EQ(errors(), 1);
    EXPECT_NE(logText().find("AbilityHolder on \"Stray\" needs a Player on the same object"), std::string::npos)
        << logText();
}

}  // namespace
}  // namespace abilities_test

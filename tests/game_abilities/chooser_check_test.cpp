// The content check of the ability offer, run on a level built in code and never started (as
// `--check` sees a loaded scene): enough slots for the cards, a bundle, and an ability for every
// wave of the level.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "game/abilities/ability_chooser.h"
#include "game/waves/enemies_wave.h"
#include "game/waves/waves_generator.h"
#include "tests/game_abilities/abilities_fixture.h"

namespace abilities_test {
namespace {

class Recorder : public eng::ContentCheck {
public:
    void error(const std::string& message) override { errors.push_back(message); }
    void warning(const std::string& message) override { warnings.push_back(message); }
    Journal errors, warnings;
};

class TreeResolver : public eng::RefResolver {
public:
    explicit TreeResolver(const eng::Object& root) : root_(root) {}
    eng::Object* findObject(std::string_view path) const override { return root_.find(path); }

private:
    const eng::Object& root_;
};

struct Level {
    int cards = 3;
    int slots = 3;
    int abilities = 3;  // in the bundle; -1: no bundle
    std::vector<std::string> expected;  // what the errors say, in part
};

class ChooserCheck : public AbilitiesTest, public ::testing::WithParamInterface<Level> {
protected:
    // The level's file, built and linked but never attached, with its waves added in code: two
    // count, on the generator and below it; an inactive object's does not.
    eng::Object& build(const nlohmann::json& chooserFields) {
        nlohmann::json chooser = {{"type", "AbilityChooser"}};
        for (auto it = chooserFields.begin(); it != chooserFields.end(); ++it) chooser[it.key()] = it.value();
        nlohmann::json children = {
            {{"name", "Waves"},
             {"children", {{{"name", "Second"}}, {{"name", "Off"}, {"active", false}}}}},
            {{"name", "Chooser"}, {"components", {chooser}}}};
        for (int i = 0; i < 3; ++i) children.push_back({{"name", "Slot" + std::to_string(i)}});
        content.write("scenes/check.json",
                      nlohmann::json{{"objects", {{{"name", "Level"}, {"children", children}}}}}.dump(2));
        roots = (*tw)->content().buildSceneObjects("scenes/check.json");
        eng::Object& level = *roots.at(0);
        eng::Object& waves = *level.find("Waves");
        waves.addComponent<bw::WavesGenerator>();
        waves.addComponent<bw::EnemiesWave>();
        level.find("Waves/Second")->addComponent<bw::EnemiesWave>();
        level.find("Waves/Off")->addComponent<bw::EnemiesWave>();
        return level;
    }
    // Sets a field of a component of the built level as its file would, paths from the level.
    void wire(eng::Component& component, const char* field, const nlohmann::json& value) {
        const eng::TypeInfo& type = *component.typeInfo();
        eng::LoadContext c;
        c.file = "test level";
        c.content = &(*tw)->content();
        type.field(field)->load(type.fromComponent(&component), value, c);
        for (auto& resolve : c.deferred) resolve(TreeResolver(*roots.at(0)));
    }

    std::vector<std::unique_ptr<eng::Object>> roots;
};

TEST_P(ChooserCheck, ReportsWhatTheOfferCannotWorkWith) {
    const Level& setup = GetParam();
    nlohmann::json slots = nlohmann::json::array();
    for (int i = 0; i < setup.slots; ++i) slots.push_back("Level/Slot" + std::to_string(i));
    std::vector<std::string> abilities;
    for (int i = 0; i < setup.abilities; ++i)
        abilities.push_back(writeAbility(std::to_string(i), "DamageBoostAbilityData", {{"_damagePercent", 10}}));
    nlohmann::json fields = {{"_cardsCount", setup.cards},
                             {"_staticPositions", slots},
                             {"_containerTemplate", "templates/ui/ability_card.json"}};
    if (setup.abilities >= 0) fields["_dataBundle"] = writeBundle("bundle", abilities);
    eng::Object& level = build(fields);
    auto& chooser = *level.find("Chooser")->getComponent<bw::AbilityChooser>();
    wire(chooser, "_wavesGenerator", "Waves");

    Recorder check;
    const eng::TypeInfo& type = *chooser.typeInfo();
    ASSERT_TRUE(type.check) << "the offer declares its check";
    type.check(type.fromComponent(&chooser), check);
    ASSERT_EQ(check.errors.size(), setup.expected.size()) << ::testing::PrintToString(check.errors);
    for (size_t i = 0; i < setup.expected.size(); ++i)
        EXPECT_NE(check.errors[i].find(setup.expected[i]), std::string::npos) << check.errors[i];
    EXPECT_TRUE(check.warnings.empty());
    EXPECT_EQ(errors(), 0) << "a check runs no hook";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ChooserCheck,
    ::testing::Values(Level{.abilities = 2},
                      Level{.slots = 2, .expected = {"_staticPositions has 2 slots for 3 cards (_cardsCount)"}},
                      Level{.abilities = 1,
                            .expected = {"\"data/abilities/test_bundle.json\" offers 1 abilities but the level has 2 waves "
                                         "(EnemiesWave under \"Level/Waves\")"}},
                      Level{.abilities = -1, .expected = {"_dataBundle is not set"}}));

}  // namespace
}  // namespace abilities_test

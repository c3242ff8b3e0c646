/*
 * Sets up ability tests on a private copy of the game's content, with a generated scene around the
 * shipped hero. The constructor fills the content folder and opens the world; a test then writes
 * its abilities and bundles, passes the bundle's path to loadArena, and works through the
 * accessors. These look things up in the active scene on each call, so they need a loaded arena
 * and follow a scene change. Enemies from spawnEnemy report their deaths into the fixture's own
 * journal.
 */
#include "tests/game_abilities/abilities_fixture.h"

#include <fstream>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/abilities/ability_chooser.h"
#include "game/abilities/ability_holder.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_sword.h"
#include "game/player/player_sword_hitter.h"
#include "game/player/stats.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_holder.h"
#include "tests/game_support/death_journal.h"
#include "tests/game_support/enemy_builder.h"
#include "tests/game_support/screen_canvas.h"

namespace abilities_test {

namespace {

// The last two arguments make the parser throw on bad JSON and accept comments. A file that cannot
// be opened reads as empty text and so throws too.
nlohmann::json ReadShipped(const std::string& relative) {
    std::ifstream in(std::filesystem::path(BW_CONTENT_DIR) / relative);
    return nlohmann::json::parse(in, nullptr, true, true);
}

}  // namespace

AbilitiesTest::AbilitiesTest() {
    // Copy first: the stats file written below has to land on top of the shipped data.
    for (const char* part : {"fonts", "data", "templates", "anim/hero", "showcase/textures"}) content.copy(part);
    nlohmann::json project = ReadShipped("project.json");
    // These scene files need not exist yet, as loadArena writes one just before loading it. A test
    // scene under another name would have to be listed here as well.
    project["scenes"] = {"scenes/arena.json", "scenes/next.json"};
    project.erase("namedScenes");
    content.write("project.json", project.dump(2));
    // Known stats whatever the shipped tuning: Health 100, Damage 10, Speed 5, Resist 10.
    content.write("data/stats/hero_stats.json", R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Health", "Value": 100, "ValuePerLevel": 20},
        {"Label": "Damage", "Value": 10, "ValuePerLevel": 3},
        {"Label": "Speed", "Value": 5, "ValuePerLevel": 0.5},
        {"Label": "Resist", "Value": 10, "ValuePerLevel": 5}]})");
    openWorld(7);
}

AbilitiesTest::~AbilitiesTest() { tw.reset(); }  // the die effects write into `deaths` to the end

// Returns the path relative to the content folder, the form that writeBundle and ability() take:
// "fire" gives data/abilities/test_fire.json. Fields are copied after the type, so a field called
// "type" would replace it.
std::string AbilitiesTest::writeAbility(const std::string& name, const std::string& type, const nlohmann::json& fields) {
    nlohmann::json asset = {{"type", type}};
    for (auto it = fields.begin(); it != fields.end(); ++it) asset[it.key()] = it.value();
    const std::string path = "data/abilities/test_" + name + ".json";
    content.write(path, asset.dump(2));
    return path;
}

// Shares its naming with writeAbility, so a bundle and an ability of the same name would overwrite
// each other.
std::string AbilitiesTest::writeBundle(const std::string& name, const std::vector<std::string>& abilities) {
    const std::string path = "data/abilities/test_" + name + ".json";
    content.write(path, nlohmann::json{{"type", "AbilitiesDataBundle"}, {"_abilitiesData", abilities}}.dump(2));
    return path;
}

// The local shared pointer ends with the call, so the reference holds only while something else
// still owns the asset. An asset of another type throws here instead of failing later in the test.
bw::AbilityData& AbilitiesTest::ability(const std::string& path) {
    auto asset = std::dynamic_pointer_cast<bw::AbilityData>((*tw)->content().loadAsset(path));
    if (!asset) throw std::runtime_error(path + " is no ability");
    return *asset;
}

// Writes the scene as JSON and loads it through the normal content path, so the references between
// objects are resolved from their scene paths just as in a shipped scene.
void AbilitiesTest::loadArena(const ArenaOptions& options) {
    nlohmann::json heroComponents = nlohmann::json::array();
    // Without this option the hero gets no AbilityHolder from the scene, and the offer below is
    // given a null one.
    if (options.holder) heroComponents.push_back({{"type", "AbilityHolder"}});
    // Stock is inactive, which keeps the Orb under it dormant until giveSpell hands its caster to
    // the hero.
    nlohmann::json objects = nlohmann::json::array({
        {{"name", "Floor"},
         {"position", {0, -0.5, 0}},
         {"scale", {60, 1, 60}},
         {"components", {{{"type", "BoxCollider"}}}}},
        {{"template", "templates/hero/hero.json"}, {"name", "Hero"}, {"components", heroComponents}},
        {{"name", "Stock"},
         {"active", false},
         {"children",
          {{{"name", "Orb"},
            {"components",
             {{{"type", "CircleMoverEffect"}, {"_angularSpeed", 90}},
              {{"type", "SpellCaster"}, {"_spellData", "data/spells/black_hole.json"}, {"_mover", "Stock/Orb"}}}}}}}},
    });
    // With no bundle the scene has no offer at all, and chooser() throws.
    if (!options.bundle.empty()) {
        nlohmann::json offer = {
            {"type", "AbilityChooser"},
            {"_cardsCount", 3},
            {"_offset", 420},
            {"_scaleCoff", 1.2},
            {"_staticPositions", {"AbilityChooser/Slots/Slot0", "AbilityChooser/Slots/Slot1", "AbilityChooser/Slots/Slot2"}},
            {"_containerTemplate", "templates/ui/ability_card.json"},
            {"_spacing", 40},
            {"_leftBorder", "AbilityChooser/LeftBorder"},
            {"_rightBorder", "AbilityChooser/RightBorder"},
            {"_dataBundle", options.bundle},
            {"_abilityHolder", options.holder ? nlohmann::json("Hero") : nlohmann::json(nullptr)},
            {"_expirienceHolder", "Hero"}};
        // json::array is spelled out so that a single component still makes a list of one.
        objects.push_back({{"template", "templates/ui/ability_chooser.json"},
                           {"name", "AbilityChooser"},
                           {"components", nlohmann::json::array({offer})}});
    }
    content.write("scenes/" + options.scene + ".json", nlohmann::json{{"objects", objects}}.dump(2));
    if (options.atSafePoint) {
        (*tw)->loadScene(options.scene);
        // loadScene only asks for the change; the World carries it out during a step, so the
        // active scene is read after this frame. The other branch has its scene at once.
        frames(1);
        scene = (*tw)->activeScene();
    } else {
        scene = &(*tw)->loadSceneNow(options.scene);
    }
    // Steps the new scene once in both cases before the test touches it.
    frames(1);
}

// Radius and height in the options count only for an enemy that is not standing; a standing one
// keeps the capsule that the builder gave it.
bw::Enemy& AbilitiesTest::spawnEnemy(glm::vec3 p, const EnemyOptions& options, const std::string& name) {
    game_testing::EnemySetup setup{.name = name,
                                   .position = p,
                                   .layer = game_testing::kEnemyLayer,
                                   .upright = true,
                                   .feetAtOrigin = options.standing,
                                   .health = options.health,
                                   .numberTemplate = "templates/effects/damage_number.json"};
    // Set before the build, and the journal points into this fixture, so the world must not
    // outlive it.
    setup.dieEffect = [this](eng::Object& o) { o.addComponent<game_testing::DeathJournal>()->journal = &deaths; };
    const game_testing::EnemyBody built = game_testing::buildEnemy(*(*tw)->activeScene(), setup);
    if (!options.standing) {
        built.capsule->radius = options.radius;
        built.capsule->height = options.height;
    }
    // Switched on last, so the enemy becomes active with its final capsule.
    built.object->setActive(true);
    return *built.enemy;
}

// Must stay void for ASSERT_NE, which on failure leaves only this function; the calling test runs
// on.
void AbilitiesTest::giveSpell() {
    eng::Object* orb = (*tw)->activeScene()->find("Stock/Orb");
    ASSERT_NE(orb, nullptr);
    spells().ReturnSpell(*orb->getComponent<bw::SpellCaster>());
}

// A point 0.9 along the sword's own z axis, in world space. It is worked out from the current
// pose, so ask again after the sword has moved.
glm::vec3 AbilitiesTest::inTheBlade() const {
    const eng::Object& blade = sword().object();
    return blade.transform().transformPoint({0.f, 0.f, 0.9f});
}

eng::Object* AbilitiesTest::heroObject() const {
    eng::Object* o = (*tw)->activeScene()->find("Hero");
    if (!o) throw std::runtime_error("the scene has no hero");
    return o;
}

// These accessors dereference the component unchecked, so the hero must carry it; holder() in
// particular needs an arena loaded with the holder option.
bw::Player& AbilitiesTest::hero() const { return *heroObject()->getComponent<bw::Player>(); }
bw::AbilityHolder& AbilitiesTest::holder() const { return *heroObject()->getComponent<bw::AbilityHolder>(); }
bw::PlayerAttacker& AbilitiesTest::attacker() const { return *heroObject()->getComponent<bw::PlayerAttacker>(); }
bw::PlayerSwordHitter& AbilitiesTest::hitter() const { return *heroObject()->getComponent<bw::PlayerSwordHitter>(); }
// Reached through the hitter, so it is the very sword that the hitter uses.
bw::PlayerSword& AbilitiesTest::sword() const { return *hitter().PlayerSword(); }
bw::SpellHolder& AbilitiesTest::spells() const { return *heroObject()->getComponent<bw::SpellHolder>(); }

// Checks the object and its component apart, so an arena loaded without a bundle gives a clear
// error.
bw::AbilityChooser& AbilitiesTest::chooser() const {
    eng::Object* o = (*tw)->activeScene()->find("AbilityChooser");
    if (!o || !o->getComponent<bw::AbilityChooser>()) throw std::runtime_error("the scene has no ability offer");
    return *o->getComponent<bw::AbilityChooser>();
}

// Read afresh on each call, so a test can compare the value before and after an ability.
float AbilitiesTest::stat(bw::Stats label) const { return hero().GetStatByLabel(label)->Value(); }

glm::vec2 AbilitiesTest::screenPointOf(const eng::Object& element) const {
    return game_testing::screenPointOf(**tw, element);
}

}  // namespace abilities_test

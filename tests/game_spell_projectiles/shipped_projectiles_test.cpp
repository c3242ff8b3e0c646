// The projectile templates the game ships, fired through a launcher from the game's own spell data
// that names them: each loads, shows itself (meshes, a glow, particles; the chain its bolt), reaches
// an enemy, and ends by itself with everything it left behind; and a level that ends while they
// act goes quietly.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/lights.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"
#include "tests/game_spell_projectiles/projectiles_fixture.h"

namespace projectiles_test {
namespace {

// The two names are kept apart because they need not match: electricity_chain is named by
// electric_projectile.
struct ShippedCase {
    const char* kind;      // content/templates/spells/projectiles/<kind>.json
    const char* data;      // content/data/spells/<data>.json
};

class ShippedProjectiles : public ProjectilesTest, public ::testing::WithParamInterface<ShippedCase> {
protected:
    ShippedProjectiles() : ProjectilesTest(true) {}
};

TEST_P(ShippedProjectiles, ReachEnemiesAndEndByThemselvesWithAllTheyLeaveBehind) {
    const ShippedCase& c = GetParam();
    const std::string templatePath = std::string("templates/spells/projectiles/") + c.kind + ".json";
    // The cast gives null when the asset is of another type, so the assertion below also checks
    // the kind of data.
    auto data = std::dynamic_pointer_cast<bw::SpellProjectileData>(
        (*tw)->content().loadAsset(std::string("data/spells/") + c.data + ".json"));
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->ProjectailTemplate().file()) << "the spell data names no template";
    EXPECT_EQ(data->ProjectailTemplate().file()->path, templatePath);

    eng::Object& ground = makeBox("Ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}, 14);
    eng::Object* hero = scene->createObject("Hero");
    hero->setLayer(8);
    hero->transform().setPosition({-4.f, 0.f, 0.f});
    EnemyParts e = makeEnemy("E", {.position = {0.f, 0.f, 2.f}, .health = 1000.f});
    // Counted once the ground, hero and enemy exist and before the spell is used, so whatever
    // exceeds it later was made by the spell. Any further setup object has to be created above
    // this line.
    const size_t setUp = scene->roots().size();
    (void)ground;

    bw::Spell spell(**tw, eng::AssetRef<bw::SpellProjectileData>(data));
    // The flags come from the spell itself, so each kind is launched the way its own data asks;
    // the last argument is the spot where the enemy stands.
    spell.Use(&hero->transform(), {0.f, 0.3f, 0.f}, nullptr, spell.IsNonTarget(), spell.FollowPlayer(),
              e.object->transform().position());
    // An assertion rather than an expectation, because the next line takes the last root for a
    // projectile; without a new root it would inspect the enemy or another setup object.
    ASSERT_EQ(scene->roots().size(), setUp + static_cast<size_t>(spell.CountProjectilies()));
    // A plain reference, used only until the first frame runs; the projectile may end itself after
    // that.
    const eng::Object& shot = *scene->roots().back();
    EXPECT_NE(shot.getComponentInChildren<eng::MeshRenderer>(true), nullptr);
    EXPECT_NE(shot.getComponentInChildren<eng::PointLight>(true), nullptr);
    EXPECT_NE(shot.getComponentInChildren<eng::ParticleSystem>(true), nullptr);
    // Unlike `shot`, the bolt is looked at after frames have run, so it is held in a Ref and
    // tested before use.
    eng::Ref<eng::LineRenderer> bolt = shot.getComponentInChildren<eng::LineRenderer>(true);

    frames(5);
    if (std::string(c.kind) == "electricity_chain") {
        ASSERT_TRUE(bolt);
        EXPECT_GE(bolt->pointCount(), 2u) << "the bolt is drawn";
    }
    runFor(15.f);
    EXPECT_FALSE(e.hits->empty()) << "the enemy was never reached";
    EXPECT_EQ(scene->roots().size(), setUp) << "something it made is still there";
    // Runs only when the count above was too high, and names each leftover root to show which
    // effect failed to end.
    for (size_t i = setUp; i < scene->roots().size(); ++i) ADD_FAILURE() << "left: " << scene->roots()[i]->name();
    EXPECT_EQ(errors(), 0);
}

// The lambda names each case after its kind, so a failure reads as black_hole or tornado instead
// of an index. gtest needs these names to be unique, so a kind can be listed only once here.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedProjectiles,
                         ::testing::Values(ShippedCase{"black_hole", "black_hole_projectile"},
                                           ShippedCase{"tornado", "tornado_projectile"},
                                           ShippedCase{"electricity_chain", "electric_projectile"},
                                           ShippedCase{"ice_blast", "ice_blast_projectile"},
                                           ShippedCase{"nova_bomb", "nova_bomb_projectile"}),
                         [](const auto& info) { return std::string(info.param.kind); });

// Not parameterised: its one test puts all five kinds into the same world.
class ShippedTogether : public ProjectilesTest {
protected:
    ShippedTogether() : ProjectilesTest(true) {}
};

TEST_F(ShippedTogether, TheLevelEndingWhileEveryKindHoldsEnemiesGoesQuietly) {
    eng::Object* hero = scene->createObject("Hero");
    std::vector<EnemyParts> enemies;
    // Five lanes 4 apart: i = 0 to 4 gives x = -8, -4, 0, 4, 8. Each enemy stands 0.5 ahead of the
    // shot fired in its lane.
    for (int i = 0; i < 5; ++i) enemies.push_back(makeEnemy("E" + std::to_string(i), {.position = {4.f * i - 8.f, 0.f, 0.5f}}));
    // The order ties each kind to the enemy with the same index; the checks on enemies[0] and
    // enemies[1] below rely on the black hole and the tornado coming first.
    const char* kinds[] = {"black_hole", "tornado", "electricity_chain", "ice_blast", "nova_bomb"};
    // Targeted with no enemy given, so each shot receives a null target and a position at z = 3,
    // straight ahead in its own lane.
    for (int i = 0; i < 5; ++i)
        fire(std::string("spells/projectiles/") + kinds[i], {4.f * i - 8.f, 0.3f, 0.f},
             {.damage = 1, .speed = 2.f, .parent = &hero->transform(), .targetPosition = {4.f * i - 8.f, 0.f, 3.f},
              .targeted = true});
    runFor(1.3f);  // caught, whirled, struck, blasted, burst
    // Makes sure the two catching kinds have really caught something, or the scene change below
    // would prove nothing about letting go.
    EXPECT_GT(*enemies[0].captured, 0);
    EXPECT_GT(*enemies[1].captured, 0);
    (*tw)->createScene("next");
    frames(3);
    // Compares whole lines, so only a log line that is exactly "Release" would count.
    EXPECT_EQ(std::count(tw->logLines().begin(), tw->logLines().end(), "Release"), 0);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace projectiles_test

// The wave templates designers place: a level of one wave, a group's stage, then a boss group's,
// laid out in a scene file as a level would be, checked, loaded and played through.
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/waves/waves_generator.h"
#include "tests/game_waves/waves_fixture.h"

namespace waves_test {
namespace {

// Builds a one-wave level from scene JSON and plays it from the first grunts to the boss's death.
// The objects are loaded, checked as placed, and only then created; after that the generator is
// initialised, asked for a wave and activated. From there kills and the hero's position drive the
// progress: clearing the grunts arms the boss group's trigger, and the hero reaching it opens the
// gate and shows the boss. The enemies are placed inactive because their groups bring them out.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Hero", "layer": "Player", "position": [0, 0, -30], "components": [
    {"type": "Player", "_statsBundleData": "data/stats/test_hero.json"},
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
    {"type": "SphereCollider", "center": [0, 1.5, 0], "radius": 0.3}]},
  {"name": "Waves", "components": [{"type": "WavesGenerator", "_target": "Hero"}], "children": [
    {"template": "templates/waves/wave.json", "name": "Wave1", "children": [
      {"template": "templates/waves/stage.json", "name": "Stage1", "children": [
        {"template": "templates/waves/group.json", "name": "Group1", "position": [0, 0, 8], "children": [
          {"template": "templates/grunt.json", "name": "Enemy1", "active": false, "position": [-2, 0, 0]},
          {"template": "templates/grunt.json", "name": "Enemy2", "active": false, "position": [2, 0, 0]}]}]},
      {"template": "templates/waves/stage.json", "name": "Stage2", "children": [
        {"template": "templates/waves/boss_group.json", "name": "BossGroup", "position": [0, 0, 14],
         "rotation": [0, 180, 0], "children": [
          {"template": "templates/grunt.json", "name": "Boss", "active": false, "position": [0, 0, -2]}]}]}]}]}]})";

TEST_F(WavesTest, ShippedWaveTemplatesMakeALevelThatPassesItsChecksAndPlaysThrough) {
    // Only the wave templates are copied here; the grunt template that the level also names was
    // written by the fixture's constructor.
    content.copy("templates/waves");
    content.write("scenes/level.json", kLevel);
    auto loaded = (*tw)->content().buildSceneObjects("scenes/level.json");
    eng::Scene& level = (*tw)->createScene("level");
    // Creation is held back until the checks have run, so they judge the level as it was laid out,
    // before any component has acted on it.
    for (auto& root : loaded) level.adoptWithoutHooks(std::move(root));
    std::vector<const eng::Object*> tops;
    for (const auto& root : level.roots()) tops.push_back(root.get());
    EXPECT_EQ(checkAll(tops), std::vector<std::string>{});
    level.runCreation();

    // Must reach inactive objects too: the grunts and the boss are looked up while still hidden. A
    // missing path is reported by name.
    auto find = [&](const std::string& path) {
        eng::Object* o = level.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    };
    eng::Object* hero = find("Hero");
    eng::Object* enemy1 = find("Waves/Wave1/Stage1/Group1/Enemy1");
    eng::Object* enemy2 = find("Waves/Wave1/Stage1/Group1/Enemy2");
    eng::Object* boss = find("Waves/Wave1/Stage2/BossGroup/Boss");
    eng::Object* trigger = find("Waves/Wave1/Stage2/BossGroup/Trigger");
    eng::Object* gate = find("Waves/Wave1/Stage2/BossGroup/Gate");
    auto* generator = find("Waves")->getComponent<bw::WavesGenerator>();
    int destroyed = 0;
    generator->WaveDestroyed.add([&](int) { ++destroyed; });

    generator->Init();
    generator->TryGenereteNextWave();
    generator->ActivateCurrentWaves();
    // The emergence effect plays at once, ahead of the enemies, which are looked for only 1.1 s
    // later.
    EXPECT_TRUE(find("Waves/Wave1/Stage1/Group1/Emergence")->getComponent<eng::ParticleSystem>()->isPlaying());
    runFor(1.1f);
    ASSERT_TRUE(enemy1->activeInHierarchy() && enemy2->activeInHierarchy());
    // The level names the hero on the generator alone, so this shows the target being handed down
    // to the enemies.
    EXPECT_EQ(enemy1->getComponent<bw::Enemy>()->Target(), hero->getComponent<bw::Player>());
    EXPECT_FALSE(trigger->activeSelf());

    enemy1->getComponent<bw::Enemy>()->Kill();
    enemy2->getComponent<bw::Enemy>()->Kill();
    // No frame runs between the kills and this check: the next stage has to come within the second
    // kill itself.
    EXPECT_TRUE(trigger->activeSelf()) << "the boss stage came with the first one cleared";
    // Three times the wait that was enough for the grunts, to show that the boss group does not
    // bring its enemy out by time alone.
    runFor(3.f);
    EXPECT_FALSE(boss->activeInHierarchy());

    // The group stands at z 14, so this is 3 units short of it. Its half turn puts the boss,
    // placed at -2 in the group, on the far side at 16.
    hero->transform().setPosition({0.f, 0.f, 11.f});  // in front of the gate
    frames(3);
    ASSERT_TRUE(boss->activeInHierarchy());
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_FALSE(trigger->activeSelf());
    // The flying blocks and the dust are looked for among the scene's roots, not under the gate,
    // which is already inactive.
    EXPECT_FALSE(roots("Parts").empty()) << "the gate's blocks fly";
    EXPECT_FALSE(roots("GateDust").empty());
    runFor(3.5f);
    EXPECT_TRUE(roots("Parts").empty()) << "the blocks and the dust end by themselves";
    EXPECT_TRUE(roots("GateDust").empty());

    boss->getComponent<bw::Enemy>()->Kill();
    // The wave ends with the boss although its first stage fell long before, and it is announced
    // once.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(generator->IsLastWave());
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace waves_test

// A level's flow from the first wave to the finish or the game over, on a small level made of
// the shipped templates: the timeline of the first and later waves, a level of one wave, the
// hero falling while a sequence is pending, an offer opened by the keyboard in the middle of a
// wave, and an offer with nothing left to show.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/camera/camera_module.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/abilities/ability_card_container.h"
#include "game/abilities/ability_chooser.h"
#include "game/abilities/ability_holder.h"
#include "game/core/game_facts.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/waves/spell_group_spawner.h"
#include "tests/game_support/game_test.h"

namespace flow_states_test {
namespace {

// One wave of one stage of one group of one swordsman, `n` of them. The first wave holds its
// enemy back until the activation, as a level's first wave does.
std::string Waves(int n) {
    // Collects the wave objects as comma-separated JSON without enclosing brackets, because
    // Level() inserts the text between the brackets of the children of Waves.
    std::string waves;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) waves += ",";
        // With n = 2, Wave1 gets _isEnemiesActiveAtStart false and Wave2 gets true.
        const std::string activeAtStart = i == 1 ? "false" : "true";
        waves += R"({"template": "templates/waves/wave.json", "name": "Wave)" + std::to_string(i) + R"(", "children": [
          {"template": "templates/waves/stage.json", "name": "Stage", "children": [
            {"template": "templates/waves/group.json", "name": "Group", "position": [0, 0, 9],
             "overrides": {"": {"EnemiesGroup": {"_isEnemiesActiveAtStart": )" + activeAtStart + R"(}}},
             "children": [{"template": "templates/enemies/sword_enemy.json", "name": "Enemy", "active": false}]}]}]})";
    }
    return waves;
}

// `overFirst`: the wave states list the game-over transition first, as the shipped levels do.
std::string Level(int waves, const std::string& bundle, bool overFirst = true) {
    // The number after # counts the transitions of a state object in the order they are placed
    // there: 0 is game over, 1 the finish, 2 the next wave. For "First" this gives Flow/First#0,
    // #1, #2, or #2, #1, #0 when overFirst is false. Reordering those components below would
    // change what the numbers mean.
    auto order = [overFirst](const std::string& state) {
        const std::string p = "\"Flow/" + state + "#";
        return overFirst ? p + "0\", " + p + "1\", " + p + "2\"" : p + "2\", " + p + "1\", " + p + "0\"";
    };
    // Every state and transition under Flow is placed disabled, and the machine begins with
    // Flow/First. The next-wave transition of Wave targets Wave itself, so one state object serves
    // all later waves, while Finish and Over have no transitions and end the flow. References are
    // paths, so renaming an object means changing each path that passes through it.
    return R"({"objects": [
  {"name": "Level", "components": [
    {"type": "Data"},
    {"type": "AnalyticManager", "_namedEventReporter": "data/analytics/named_event_reporter.json",
     "_progressionEventReporter": "data/analytics/progression_event_reporter.json"},
    {"type": "GameSceneManager", "_analytic": "Level", "_data": "Level"},
    {"type": "UI", "_inputCanvas": "HUD", "_playerStatsCanvas": "PlayerStats"}]},
  {"name": "Floor", "layer": "Arena", "position": [0, -0.5, 0], "scale": [40, 1, 40], "components": [
    {"type": "BoxCollider"}, {"type": "NavSurface", "kind": "Walkable"}]},
  {"template": "templates/cameras/orbital_camera.json", "name": "OrbitalCamera"},
  {"template": "templates/cameras/camera_rig.json", "name": "CameraRig", "components": [
    {"type": "PlayerTracker", "_player": "Hero", "_camera": "CameraRig/Mount/PlayerTrackerCamera",
     "_finishPosition": "OrbitalCamera/FinishPosition"},
    {"type": "CameraSelector", "_orbitalViewCamera": "OrbitalCamera/OrbitalViewCamera",
     "_playerTrackerCamera": "CameraRig/Mount/PlayerTrackerCamera",
     "_playerFrontViewCamera": "CameraRig/PlayerFrontViewCamera", "_orbitalMoveCart": "OrbitalCamera/MoveCart",
     "_orbitalLookCart": "OrbitalCamera/LookCart", "_playerMover": "Hero"}]},
  {"template": "templates/ui/hud.json", "name": "HUD"},
  {"template": "templates/ui/player_stats.json", "name": "PlayerStats"},
  {"template": "templates/hero/hero.json", "name": "Hero", "components": [
    {"type": "PlayerInput", "_playerMover": "Hero", "_playerAttacker": "Hero", "_joystick": "HUD/Joystick"},
    {"type": "PlayerDieder", "_player": "Hero", "_playerInput": "Hero", "_animator": "Hero"}]},
  {"template": "templates/ui/ability_chooser.json", "name": "AbilityChooser", "components": [
    {"type": "AbilityChooser", "_cardsCount": 3, "_offset": 420, "_scaleCoff": 1.2,
     "_staticPositions": ["AbilityChooser/Slots/Slot0", "AbilityChooser/Slots/Slot1", "AbilityChooser/Slots/Slot2"],
     "_containerTemplate": "templates/ui/ability_card.json", "_spacing": 40,
     "_leftBorder": "AbilityChooser/LeftBorder", "_rightBorder": "AbilityChooser/RightBorder",
     "_dataBundle": ")" + bundle + R"(", "_abilityHolder": "Hero", "_wavesGenerator": "Waves"}]},
  {"template": "templates/ui/finish_panel.json", "name": "FinishPanel", "components": [
    {"type": "FinishDisplay", "_displayContainer": "FinishPanel/Panel", "_nextLevelButton": "FinishPanel/Panel/Card/NextLevel",
     "_finishParticleTemplate": "templates/effects/finish_confetti.json", "_finishParticlePoint": "Hero", "_sceneManager": "Level"}]},
  {"template": "templates/ui/game_over_panel.json", "name": "GameOverPanel", "components": [
    {"type": "GameOverDisplay", "_displayContainer": "GameOverPanel/Panel",
     "_nextLevelButton": "GameOverPanel/Panel/Card/NextLevel", "_sceneManager": "Level"}]},
  {"name": "Waves", "components": [{"type": "WavesGenerator", "_target": "Hero"}], "children": [)" +
           Waves(waves) + R"(]},
  {"name": "Spells", "components": [{"type": "SpellGroupSpawner", "_spellGroups": []}]},
  {"name": "Flow", "components": [{"type": "GameStateMachine", "_firstState": "Flow/First"}], "children": [
    {"name": "First", "components": [
      {"type": "StartFirstWaveState", "enabled": false, "_transitions": [)" + order("First") + R"(],
       "_cameraSelector": "CameraRig", "_wavesGenerator": "Waves", "_abilityChooser": "AbilityChooser",
       "_effectsSetter": "Hero", "_ui": "Level", "_spellSpawner": "Spells", "_player": "Hero"},
      {"type": "GameOverTransition", "enabled": false, "_targetState": "Flow/Over", "_player": "Hero"},
      {"type": "FinishTransition", "enabled": false, "_targetState": "Flow/Finish", "_wavesGenerator": "Waves"},
      {"type": "StartNextWaveTransition", "enabled": false, "_targetState": "Flow/Wave", "_wavesGenerator": "Waves"}]},
    {"name": "Wave", "components": [
      {"type": "StartWaveState", "enabled": false, "_transitions": [)" + order("Wave") + R"(],
       "_cameraSelector": "CameraRig", "_wavesGenerator": "Waves", "_abilityChooser": "AbilityChooser",
       "_effectsSetter": "Hero", "_ui": "Level", "_spellSpawner": "Spells", "_player": "Hero"},
      {"type": "GameOverTransition", "enabled": false, "_targetState": "Flow/Over", "_player": "Hero"},
      {"type": "FinishTransition", "enabled": false, "_targetState": "Flow/Finish", "_wavesGenerator": "Waves"},
      {"type": "StartNextWaveTransition", "enabled": false, "_targetState": "Flow/Wave", "_wavesGenerator": "Waves"}]},
    {"name": "Finish", "components": [
      {"type": "FinishState", "enabled": false, "_transitions": [], "_cameraSelector": "CameraRig",
       "_effectsSetter": "Hero", "_ui": "Level", "_finishDisplay": "FinishPanel"}]},
    {"name": "Over", "components": [
      {"type": "GameOverState", "enabled": false, "_transitions": [], "_ui": "Level", "_gameOverDisplay": "GameOverPanel"}]}]}
]})";
}

// Call open() first: the helpers look their objects up by path in the scene it loads. A reference
// taken from them belongs to that scene and should not be kept across another open().
class FlowStatesTest : public game_testing::GameTest {
protected:
    // Can be called again within one test: it rewrites the project and level, opens a world and
    // points `scene` at the new level, which is how one test runs with both transition orders.
    void open(int waves, const std::string& bundle = "data/abilities/bundle_all.json", bool overFirst = true) {
        // The shipped folders are copied on the first call only; later calls change just the files
        // written below.
        if (!copied_)
            for (const char* c : {"templates", "data", "anim", "fonts", "showcase/textures", "ui", "icons"}) content.copy(c);
        copied_ = true;
        // Starts from the shipped project so that its other settings still apply, then replaces
        // the scene list and drops namedScenes, leaving the small level in place of the shipped
        // ones.
        nlohmann::json project = nlohmann::json::parse(std::ifstream(std::string(BW_CONTENT_DIR) + "/project.json"));
        project["scenes"] = {"scenes/boot.json", "scenes/level.json"};
        project.erase("namedScenes");
        content.write("project.json", project.dump());
        content.write("scenes/boot.json", R"({"objects": []})");
        content.write("scenes/level.json", Level(waves, bundle, overFirst));
        // A bundle with a single ability, which runs out after one pick; it is written on each
        // call but used only by tests that pass its path.
        content.write("data/abilities/one_ability.json",
                      R"({"type": "AbilitiesDataBundle", "_abilitiesData": ["data/abilities/health_boost.json"]})");
        openWorld();
        scene = &(*tw)->loadSceneNow("level");
        // This first frame already starts the flow and generates wave 1, so the times in the tests
        // count from here and one WaveStarted fact exists when open() returns.
        frames(1);
    }

    // Googletest builds a new fixture for each test, so the copy is made once per test, not once
    // per run.
    bool copied_ = false;

    // Also false when the object itself is active but a parent is not. The path must exist.
    bool shown(const std::string& path) const { return scene->find(path)->activeInHierarchy(); }
    bool inputShown() const { return shown("HUD"); }
    bool statsShown() const { return shown("PlayerStats"); }
    // With no live camera the name is empty, so a check for a particular camera fails instead of
    // dereferencing null.
    std::string liveCamera() const {
        eng::VirtualCamera* live = (*tw)->module<eng::CameraModule>()->liveCamera();
        return live ? live->object().name() : "";
    }
    bw::AbilityChooser& chooser() const { return *scene->find("AbilityChooser")->getComponent<bw::AbilityChooser>(); }
    bw::Player& hero() const { return *scene->find("Hero")->getComponent<bw::Player>(); }
    // Waves count from 1, and the path follows the names given in Waves(). It is also used for
    // waves that have not come yet, so the lookup has to reach inactive objects.
    bw::Enemy& enemy(int wave) const {
        return *scene->find("Waves/Wave" + std::to_string(wave) + "/Stage/Group/Enemy")->getComponent<bw::Enemy>();
    }
    bool enemyStarted(int wave) const;
    // Adds 1 for each fact of the given kind, so a test can tell a wave generated twice from one
    // generated once.
    int facts(bw::FactKind kind) const {
        int n = 0;
        for (const bw::GameFact& f : bw::FactsOf(**tw).Facts()) n += f.kind == kind;
        return n;
    }
    // Waits for the cards to settle and clicks the first, as a tap on it would.
    void pickFirstCard() {
        // An ASSERT in a helper leaves only the helper: the test is marked as failed, but its next
        // lines still run. Call this once an offer is due, because the first card is taken without
        // checking that there is one.
        ASSERT_TRUE(runUntil([&] { return chooser().CardsSettled(); }, 5.f)) << "the cards never settled";
        chooser().InitedCards().front()->Button()->click();
    }
    // The damage of 100000 is meant to exceed any health the enemy has, and the check on isDie
    // makes the test fail here if the blow did not kill.
    void kill(bw::Enemy& e) {
        bool isDie = false;
        e.TryTakeDamage(1e5f, e.transform().position() + glm::vec3(1.f, 0.f, 0.f), isDie, false);
        ASSERT_TRUE(isDie);
    }
    // Does not check isDie as kill() does; the tests that use it look at the hero's health and the
    // game over panel instead.
    void killHero() {
        bool isDie = false;
        hero().TryTakeDamage(1e5f, {1.f, 0.f, 0.f}, isDie, false);
    }
};

// A wave counts as started when its enemy's state machine is both enabled and on an active object,
// so an enemy present in the arena but held back gives false. The machine is found by its type
// name, and an enemy without one gives false too.
bool FlowStatesTest::enemyStarted(int wave) const {
    const eng::Object& o = enemy(wave).object();
    for (auto& c : o.components())
        if (c->typeName() == "EnemyStateMachine") return c->isActiveAndEnabled();
    return false;
}

TEST_F(FlowStatesTest, FirstWaveThenALaterWaveThenTheFinish) {
    open(2);
    // The arena from the orbital camera while wave 1 appears; the HUD waits.
    EXPECT_EQ(liveCamera(), "OrbitalViewCamera");
    EXPECT_FALSE(inputShown());
    EXPECT_FALSE(statsShown());
    EXPECT_EQ(facts(bw::FactKind::WaveStarted), 1);
    // No level-up wait before the first choice: front camera at 2 s, cards at 2.6 s.
    runFor(1.9f);
    EXPECT_EQ(liveCamera(), "OrbitalViewCamera");
    // The checks at 1.9 s and 2.1 s bracket the camera change at 2 s. The margin of 0.1 s on
    // either side absorbs the frame that open() has already run.
    runFor(0.2f);
    EXPECT_EQ(liveCamera(), "PlayerFrontViewCamera");
    EXPECT_FALSE(chooser().IsShowing());
    // Now 2.7 s in, just past the 2.6 s at which the cards appear.
    runFor(0.6f);
    EXPECT_TRUE(chooser().IsShowing());
    EXPECT_TRUE(enemy(1).object().activeInHierarchy()) << "wave 1 is in the arena during the choice";
    EXPECT_FALSE(enemyStarted(1)) << "and waits for the activation";

    pickFirstCard();
    ASSERT_TRUE(runUntil([&] { return !chooser().IsShowing(); }, 2.f));
    EXPECT_EQ(hero().getComponent<bw::AbilityHolder>()->AbilitiesData().size(), 1u);
    // Counted from the moment the chooser closed: at 0.8 s the HUD must still be hidden, at 1.0 s
    // it must be back, which brackets the 0.9 s.
    runFor(0.8f);
    EXPECT_FALSE(inputShown()) << "control comes back 0.9 s after the pick";
    runFor(0.2f);
    EXPECT_TRUE(inputShown());
    EXPECT_TRUE(statsShown());
    EXPECT_EQ(liveCamera(), "PlayerTrackerCamera");
    EXPECT_TRUE(enemyStarted(1));
    EXPECT_EQ(facts(bw::FactKind::WaveStarted), 1) << "the first wave was generated at the first frame only";

    // Wave 1 falls: the later wave's state heals the hero and asks again after 1.5 s.
    bool isDie = false;
    // The hero is wounded first, since full health after the wave would otherwise prove nothing
    // about healing. The assertion below makes sure the wound took effect.
    hero().TryTakeDamage(30.f, {1.f, 0.f, 0.f}, isDie, false);
    ASSERT_LT(hero().CurrentHealth(), hero().MaxHealth());
    kill(enemy(1));
    // Two frames are far shorter than the 1.5 s wait, so the healing has to come on entering the
    // state, not with the cards.
    frames(2);
    EXPECT_EQ(hero().CurrentHealth(), hero().MaxHealth());
    EXPECT_TRUE(inputShown()) << "the HUD stays for the 1.5 s of the level-up";
    runFor(1.6f);
    EXPECT_FALSE(inputShown());
    // Together with the 1.6 s above this is 4.3 s after the wave fell. The 1.5 s wait followed by
    // the same 2.6 s as in the first choice puts the cards at 4.1 s.
    runFor(2.7f);
    EXPECT_TRUE(chooser().IsShowing());
    pickFirstCard();
    ASSERT_TRUE(runUntil([&] { return inputShown(); }, 3.f));
    EXPECT_EQ(facts(bw::FactKind::WaveStarted), 2) << "wave 2 comes after the second pick";
    EXPECT_TRUE(enemy(2).object().activeInHierarchy() || facts(bw::FactKind::WaveStarted) == 2);
    EXPECT_EQ(hero().getComponent<bw::AbilityHolder>()->AbilitiesData().size(), 2u);

    // The last wave falls: the finish panel 1.5 s later, no further cards.
    ASSERT_TRUE(runUntil([&] { return enemy(2).object().activeInHierarchy(); }, 2.f));
    kill(enemy(2));
    // The fact is recorded at once while the panel is still hidden, so the two checks below tell
    // the end of the level from its display.
    frames(2);
    EXPECT_EQ(facts(bw::FactKind::LevelFinished), 1);
    EXPECT_FALSE(shown("FinishPanel/Panel"));
    runFor(1.6f);
    EXPECT_TRUE(shown("FinishPanel/Panel"));
    EXPECT_FALSE(inputShown());
    // By now 2.6 s have passed since the last enemy fell, enough for the front camera to have
    // taken over and for the 1.5 s level-up wait to have run out, had there been one.
    runFor(1.f);
    EXPECT_EQ(liveCamera(), "PlayerFrontViewCamera");
    EXPECT_FALSE(chooser().IsShowing());
    EXPECT_EQ(errors(), 0) << logText();
}

// With a single wave the finish must be reached from the First state, without passing through
// Wave, whose entry would heal the hero and lead to a second offer.
TEST_F(FlowStatesTest, OneWaveGoesStraightToTheFinishWithoutAnotherChoice) {
    open(1);
    runFor(2.7f);
    pickFirstCard();
    ASSERT_TRUE(runUntil([&] { return inputShown(); }, 3.f));
    kill(enemy(1));
    // Longer than the 4.1 s after which a later wave's cards would appear, so their absence below
    // is not just a matter of checking too early.
    runFor(5.f);
    EXPECT_TRUE(shown("FinishPanel/Panel"));
    EXPECT_FALSE(chooser().IsShowing());
    EXPECT_EQ(hero().getComponent<bw::AbilityHolder>()->AbilitiesData().size(), 1u);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(FlowStatesTest, AHeroFallenWhileTheWaveWasComingGetsNothingBack) {
    open(2);
    runFor(2.7f);
    pickFirstCard();
    ASSERT_TRUE(runUntil([&] { return !chooser().IsShowing(); }, 2.f));
    // Within the 0.9 s before control comes back.
    killHero();
    frames(2);
    EXPECT_TRUE(shown("GameOverPanel/Panel"));
    EXPECT_EQ(facts(bw::FactKind::LevelFailed), 1);
    // Well past the 0.9 s at which control, cameras and the wave's activation would have come, so
    // a sequence that was not cancelled would show in the checks below.
    runFor(2.f);
    EXPECT_FALSE(inputShown()) << "the pending sequence hands no control back";
    EXPECT_FALSE(statsShown());
    EXPECT_NE(liveCamera(), "PlayerTrackerCamera");
    EXPECT_FALSE(enemyStarted(1)) << "nor activates the wave";
    EXPECT_FALSE(scene->find("Spells")->getComponent<bw::SpellGroupSpawner>()->IsSpawning());
    EXPECT_LE(hero().CurrentHealth(), 0.f);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(FlowStatesTest, AHeroFallenWithHisWaveIsNotHealedAndGetsNoCards) {
    for (bool overFirst : {true, false}) {
        SCOPED_TRACE(overFirst ? "game over listed first" : "next wave listed first");
        // Each pass needs a fresh level, since the first one ends with a dead hero and an open
        // game over panel.
        open(2, "data/abilities/bundle_all.json", overFirst);
        runFor(2.7f);
        pickFirstCard();
        ASSERT_TRUE(runUntil([&] { return inputShown(); }, 3.f));
        // The wave and the hero fall in the same frame.
        kill(enemy(1));
        // No frame runs between the two deaths, so the next-wave and game-over transitions both
        // have cause to fire. If the next wave wins, the flow enters Wave, whose own game-over
        // transition must then still lead to Over.
        killHero();
        // Outlasts the 4.1 s a later wave needs to show its cards, so a sequence begun by Wave and
        // not stopped would be caught.
        runFor(6.f);
        EXPECT_TRUE(shown("GameOverPanel/Panel")) << "the game over comes whichever transition won the frame";
        EXPECT_LE(hero().CurrentHealth(), 0.f) << "a fallen hero is never healed";
        EXPECT_FALSE(chooser().IsShowing()) << "nor offered cards";
        EXPECT_EQ(facts(bw::FactKind::WaveStarted), 1);
    }
}

TEST_F(FlowStatesTest, AnOfferFromTheKeyboardInTheMiddleOfAWaveStartsNoWave) {
    open(2);
    runFor(2.7f);
    pickFirstCard();
    ASSERT_TRUE(runUntil([&] { return inputShown(); }, 3.f));
    // Remembered and compared afterwards, so the test does not depend on which index the spawner
    // holds during wave 1.
    const int groupIndex = scene->find("Spells")->getComponent<bw::SpellGroupSpawner>()->GroupIndex();
    chooser().OnLevelUp();  // what the keyboard trigger does
    pickFirstCard();
    // Leaves more than three times the 0.9 s that follow a pick, so a wave or spell group started
    // by this offer would have appeared.
    runFor(3.f);
    EXPECT_EQ(hero().getComponent<bw::AbilityHolder>()->AbilitiesData().size(), 2u) << "the pick is given";
    EXPECT_EQ(facts(bw::FactKind::WaveStarted), 1) << "but no wave is generated";
    EXPECT_EQ(scene->find("Spells")->getComponent<bw::SpellGroupSpawner>()->GroupIndex(), groupIndex)
        << "nor a spell group started";
    EXPECT_EQ(errors(), 0) << logText();
}

// The flow normally moves on when a card is picked. With no card to pick, the chooser has to let
// it continue by itself, or the second wave would never be generated.
TEST_F(FlowStatesTest, AnEmptyOfferLetsTheNextWaveComeWithoutCards) {
    // One ability for two waves: the second offer has nothing to show.
    open(2, "data/abilities/one_ability.json");
    runFor(2.7f);
    pickFirstCard();
    ASSERT_TRUE(runUntil([&] { return inputShown(); }, 3.f));
    kill(enemy(1));
    // Up to 8 s leaves room for the level-up wait and the camera sequence, about 4.1 s with cards,
    // before the wave is generated.
    ASSERT_TRUE(runUntil([&] { return facts(bw::FactKind::WaveStarted) == 2; }, 8.f)) << "the level hangs";
    EXPECT_FALSE(chooser().IsShowing());
    EXPECT_TRUE(inputShown());
    EXPECT_EQ(hero().getComponent<bw::AbilityHolder>()->AbilitiesData().size(), 1u);
    EXPECT_EQ(logText().find("Ability effect is not set"), std::string::npos);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace flow_states_test

// The HUD templates the game ships, placed and wired in a scene file exactly as their comments
// tell a level scene to: the scene loads, passes the content checks, and the HUD follows the
// waves, the hero and the game flow.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/player/player.h"
#include "game/ui/finish_display.h"
#include "game/ui/ui.h"
#include "game/ui/waves_slider.h"
#include "game/waves/enemies_wave.h"
#include "game/waves/waves_generator.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace {

// Three waves: three markers along the track, as the strip's comment lays them out. The wave
// generator is the level's own and comes in code (ShippedHud adds it and points the banner and
// the strip at it).
constexpr const char* kScene = R"({"objects": [
  {"name": "Level", "components": [
    {"type": "Data"},
    {"type": "AnalyticManager", "_namedEventReporter": "data/analytics/named_event_reporter.json",
     "_progressionEventReporter": "data/analytics/progression_event_reporter.json"},
    {"type": "GameSceneManager", "_analytic": "Level", "_data": "Level"},
    {"type": "UI", "_inputCanvas": "HUD", "_playerStatsCanvas": "PlayerStats"}]},
  {"template": "templates/hero/hero.json", "name": "Hero"},
  {"template": "templates/ui/hud.json", "name": "HUD"},
  {"template": "templates/ui/player_stats.json", "name": "PlayerStats", "components": [
    {"type": "LevelLabel", "_label": "PlayerStats/Panel/Level", "_data": "Level"},
    {"type": "HealthBar", "_fillSpeed": 1, "_healthBarFilling": "PlayerStats/Panel/Health/Fill", "_healthable": "Hero"}]},
  {"template": "templates/ui/wave_banner.json", "name": "WaveBanner", "components": [
    {"type": "WavesLabelActivator", "_wavesLabel": "WaveBanner/Label"}]},
  {"template": "templates/ui/wave_progress.json", "name": "WaveProgress", "children": [
    {"name": "Marker1", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [34, 34], "anchoredPosition": [-180, -48]},
      {"type": "Image", "colour": [0.98, 0.74, 0.26, 1], "raycastTarget": false, "sprite": {"texture": "showcase/textures/ring.png"}}]},
    {"name": "Marker2", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [34, 34], "anchoredPosition": [0, -48]},
      {"type": "Image", "colour": [0.98, 0.74, 0.26, 1], "raycastTarget": false, "sprite": {"texture": "showcase/textures/ring.png"}}]},
    {"name": "Marker3", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [34, 34], "anchoredPosition": [180, -48]},
      {"type": "Image", "colour": [0.98, 0.74, 0.26, 1], "raycastTarget": false, "sprite": {"texture": "showcase/textures/ring.png"}}]}]},
  {"name": "WaveProgressDriver", "components": [{"type": "WavesSlider",
    "_slider": "WaveProgress/Track", "_canvasGroup": "WaveProgress",
    "_numbersImages": ["WaveProgress/Marker1", "WaveProgress/Marker2", "WaveProgress/Marker3"],
    "_targetSprite": {"texture": "showcase/textures/circle.png"}}]},
  {"template": "templates/ui/finish_panel.json", "name": "FinishPanel", "components": [
    {"type": "FinishDisplay", "_displayContainer": "FinishPanel/Panel", "_nextLevelButton": "FinishPanel/Panel/Card/NextLevel",
     "_finishParticleTemplate": "templates/effects/finish_confetti.json", "_finishParticlePoint": "Hero", "_sceneManager": "Level"}]},
  {"template": "templates/ui/game_over_panel.json", "name": "GameOverPanel", "components": [
    {"type": "GameOverDisplay", "_displayContainer": "GameOverPanel/Panel",
     "_nextLevelButton": "GameOverPanel/Panel/Card/NextLevel", "_sceneManager": "Level"}]}
]})";

// Gathers what a content check reports, in order and with its severity in front. Warnings land in
// the same list as errors, so a test that expects the list to be empty fails on either.
class Problems : public eng::ContentCheck {
public:
    void error(const std::string& m) override { lines.push_back("error: " + m); }
    void warning(const std::string& m) override { lines.push_back("warning: " + m); }
    std::vector<std::string> lines;
};

// Builds a small content folder from shipped pieces and a two-scene project, loads the level scene
// from it, then adds the wave generator in code and connects the HUD to it. The order is fixed:
// the files must be written before the world opens, and the scene loaded before its objects can be
// found.
class ShippedHud : public game_testing::GameTest {
protected:
    ShippedHud() {
        // The scene text refers to templates, reporter data and textures by their shipped paths,
        // so those folders are copied under the same names.
        for (const char* c : {"templates", "data", "anim", "fonts", "showcase/textures"}) content.copy(c);
        // Starts from the shipped project file and changes only its scene entries, so its other
        // settings apply here as in the game. The named scenes are dropped, which leaves just the
        // two scenes written below.
        nlohmann::json project = nlohmann::json::parse(std::ifstream(std::string(BW_CONTENT_DIR) + "/project.json"));
        project["scenes"] = {"scenes/boot.json", "scenes/level.json"};
        project.erase("namedScenes");
        content.write("project.json", project.dump());
        content.write("scenes/boot.json", R"({"objects": []})");
        content.write("scenes/level.json", kScene);
        openWorld();
        scene = &(*tw)->loadSceneNow("level");
        scene->find("Level")->addComponent<bw::WavesGenerator>();
        for (const char* path : {"WaveBanner", "WaveProgressDriver"}) {
            // Takes the last component of each object, which is the one the scene text adds: the
            // driver has only its WavesSlider, and the banner's activator is expected after
            // whatever its template brings. A component listed after it would be wired in its
            // place.
            eng::Component& listener = *scene->find(path)->components().back();
            // The scene has already loaded without a generator. Switching the component off,
            // setting the field and switching it on again lets it go through enabling with the
            // generator in place.
            listener.setEnabled(false);
            game_testing::setField(listener, "_wavesGenerator", "Level");
            listener.setEnabled(true);
        }
        frames(2);
    }
    // Looks a component up by its full path, as several panels use the same child names, such as
    // "Panel" and "NextLevel". A path that finds nothing is named in the failure.
    template <class T>
    T& at(const std::string& path) {
        eng::Object* o = scene->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<T>();
    }
};

TEST_F(ShippedHud, TheWiredSceneLoadsRunsAndPassesTheContentChecks) {
    Problems problems;
    scene->forEachComponent([&](eng::Component& c) {
        // The generator stands in without waves of its own; the HUD is what is checked here.
        if (dynamic_cast<bw::WavesGenerator*>(&c)) return;
        // Types without type info or without a check are passed over. The check expects a pointer
        // to the concrete type, which fromComponent derives from the base pointer.
        if (c.typeInfo() && c.typeInfo()->check) c.typeInfo()->check(c.typeInfo()->fromComponent(&c), problems);
    });
    // Joined into one text so that a failure prints every problem at once.
    std::string all;
    for (const auto& line : problems.lines) all += line + "\n";
    EXPECT_TRUE(problems.lines.empty()) << all;
    EXPECT_EQ(errors(), 0) << logText();
    EXPECT_EQ(at<eng::Text>("PlayerStats/Panel/Level").text, "Level 1");
    EXPECT_FALSE(scene->find("WaveProgress")->activeSelf()) << "the strip waits for a destroyed wave";
    EXPECT_FALSE(scene->find("FinishPanel/Panel")->activeSelf());
    EXPECT_FALSE(scene->find("GameOverPanel/Panel")->activeSelf());
}

TEST_F(ShippedHud, TheHudFollowsTheWavesTheHeroAndTheFlow) {
    auto& waves = at<bw::WavesGenerator>("Level");
    // This event counts waves from 0, so 1 is announced as wave 2, whereas WaveDestroyed below
    // counts from 1.
    waves.NextWaveStarted.raise(1);
    EXPECT_EQ(at<eng::Text>("WaveBanner/Label").text, "Enemies Waves 2");
    // One second lies after the 0.5 s fade-in and before the fade-out that starts at 2 s, so the
    // label is fully opaque.
    runFor(1.f);
    EXPECT_FLOAT_EQ(at<eng::Text>("WaveBanner/Label").colour.a, 1.f);

    // The second of three markers sits at (2 - 1) / (3 - 1) = 0.5 of the track, and it is Marker2
    // that takes the target sprite.
    waves.WaveDestroyed.raise(2);
    runFor(1.f);
    EXPECT_TRUE(scene->find("WaveProgress")->activeSelf());
    EXPECT_NEAR(at<eng::Slider>("WaveProgress/Track").value(), 0.5f, 1e-4f);
    EXPECT_EQ(at<eng::UiImage>("WaveProgress/Marker2").sprite().texture, "showcase/textures/circle.png");
    // Together with the second above this makes 2.1 s, just past the 2 s after which the strip
    // hides.
    runFor(1.1f);
    EXPECT_FALSE(scene->find("WaveProgress")->activeSelf());

    bool died = false;
    // A loss of 50 leaves the bar half full, which fits a maximum health of 100. The bar moves at
    // its fill speed, so it gets a second to arrive.
    at<bw::Player>("Hero").TryTakeDamage(50.f, glm::vec3(0.f), died, false);
    runFor(1.f);
    EXPECT_NEAR(at<eng::UiImage>("PlayerStats/Panel/Health/Fill").fillAmount(), 0.5f, 1e-4f);

    auto& ui = at<bw::UI>("Level");
    // The UI component on "Level" names "HUD" and "PlayerStats" as its two canvases, so these
    // calls must switch off the objects placed from the templates.
    ui.DisableInputUI();
    ui.DisablePlayerStatsUI();
    EXPECT_FALSE(scene->find("HUD")->activeSelf());
    EXPECT_FALSE(scene->find("PlayerStats")->activeSelf());
    at<bw::FinishDisplay>("FinishPanel").Enable();
    EXPECT_TRUE(scene->find("FinishPanel/Panel")->activeSelf());
    EXPECT_EQ(roots("FinishConfetti").size(), 1u);
    // The confetti appears as a root object as soon as the panel is enabled; two frames let its
    // particle system run before it is asked whether it is alive.
    frames(2);
    EXPECT_TRUE(roots("FinishConfetti")[0]->getComponent<eng::ParticleSystem>()->isAlive());
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace

namespace {

TEST_F(ShippedHud, TheStripNeedsAMarkerForEveryWave) {
    eng::Object& level = *scene->find("Level");
    const auto& strip = *scene->find("WaveProgressDriver")->getComponent<bw::WavesSlider>();
    // The waves stay under the level between rounds, so the first round adds three and the second
    // only one more. The scene has three markers: three waves pass the check, and the fourth must
    // bring the complaint.
    for (int waves : {3, 4}) {
        while (static_cast<int>(level.getComponentsInChildren<bw::EnemiesWave>().size()) < waves)
            scene->createObject("Wave", &level)->addComponent<bw::EnemiesWave>();
        Problems problems;
        // Here the pointer already has the concrete type WavesSlider, so it goes to the check
        // without fromComponent.
        strip.typeInfo()->check(&strip, problems);
        std::string all;
        for (const auto& line : problems.lines) all += line + "\n";
        if (waves == 3) EXPECT_TRUE(problems.lines.empty()) << all;
        else EXPECT_NE(all.find("3 markers for 4 waves"), std::string::npos) << all;
    }
}

}  // namespace

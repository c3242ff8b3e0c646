// The player's settings: defaults, what falls back and says so, what a change does at once and
// what the next run finds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/camera_module.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_module.h"
#include "game/core/game_settings.h"
#include "tests/game_menus/menu_fixture.h"
#include "tests/support/test_world.h"

namespace menus_test {
namespace {

using bw::GameSettings;
namespace settings = bw::settings;

// A World over a data folder whose settings file holds `stored` (JSON), through its first scene.
struct StoredSettings {
    // An empty string writes no file at all, which is a first run; anything else becomes the whole
    // content of the settings file.
    explicit StoredSettings(const std::string& stored) {
        if (!stored.empty()) data.write("settings.json", stored);
        open();
    }
    // Called again, this ends the old run and starts another over the same folder, so pointers
    // into the old world must be fetched anew afterwards.
    void open() {
        log.reset();  // it listens to the old World's log
        world.reset();
        eng::WorldConfig config;
        config.dataDir = data.path();
        config.echoLog = false;
        world = std::make_unique<eng::World>(config);
        // Attached before the first scene is created, so that what the settings report when they
        // are applied there is caught.
        log = std::make_unique<eng::LogCapture>(world->log());
        world->createScene("first");
    }
    // Looked up on each call, because open() replaces the world.
    GameSettings& game() { return GameSettings::of(*world); }
    std::string logText() const {
        std::string all;
        // Each line ends in a newline, which the test of stored values uses to find the end of the
        // list of missing keys.
        for (const auto& l : log->lines()) all += l + "\n";
        return all;
    }

    // Members are destroyed in reverse order: the capture, then the world it listens to, then the
    // folder the world keeps its files in. Moving one changes that.
    testing_support::TempDir data;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::LogCapture> log;
};

TEST(GameSettingsStore, AFirstRunReadsEveryDefaultAndSaysNothing) {
    StoredSettings s("");
    for (const bw::Setting* setting : bw::allSettings())
        EXPECT_FLOAT_EQ(s.game().value(*setting), setting->fallback) << setting->key;
    // The loop compares each setting with its own fallback and would pass for any default; these
    // three pin actual values.
    EXPECT_FLOAT_EQ(s.game().value(settings::MusicVolume), 0.6f);
    EXPECT_FALSE(s.game().isOn(settings::FloatingJoystick));
    EXPECT_TRUE(s.game().isOn(settings::ScreenFlashes));
    EXPECT_TRUE(s.game().problems().empty());
    // A missing file is normal on a first run and is not reported, unlike a file that lacks some
    // of the keys.
    EXPECT_EQ(s.logText(), "");
}

TEST(GameSettingsStore, AStoredValueOfTheWrongKindOrOutOfRangeFallsBackWithALogLine) {
    const struct {
        const char* stored;
        const bw::Setting* setting;
        float expected;
        // Searched for as part of the log. Since many defaults are 1, the value alone often cannot
        // tell a fallback from an accepted value, as with 1.0 for a flag: the result is 1 either
        // way, and the message shows it was refused.
        const char* message;  // empty: no message
    } cases[] = {
        {R"("CameraShake": 0)", &settings::CameraShake, 0.f, ""},
        {R"("CameraShake": "off")", &settings::CameraShake, 1.f, R"(setting "CameraShake": expected 1 (on) or 0 (off), found "off"; using the default 1)"},
        {R"("CameraShake": 1.0)", &settings::CameraShake, 1.f, "found 1.0; using the default 1"},
        {R"("ScreenFlashes": 2)", &settings::ScreenFlashes, 1.f, R"("ScreenFlashes": expected 1 (on) or 0 (off), found 2)"},
        {R"("DamageNumbers": false)", &settings::DamageNumbers, 1.f, "found false"},
        {R"("MasterVolume": 0.25)", &settings::MasterVolume, 0.25f, ""},
        {R"("MasterVolume": 1)", &settings::MasterVolume, 1.f, ""},
        {R"("MusicVolume": "loud")", &settings::MusicVolume, 0.6f, R"(setting "MusicVolume": expected a number from 0 to 1, found "loud"; using the default 0.6)"},
        {R"("EffectsVolume": 1.5)", &settings::EffectsVolume, 1.f, "found 1.5"},
        {R"("EffectsVolume": -0.1)", &settings::EffectsVolume, 1.f, "found -0.1"},
        {R"("JoystickSize": 1e300)", &settings::JoystickSize, 1.f, "expected a number from 0.6 to 1.6"},
        {R"("JoystickSize": [1])", &settings::JoystickSize, 1.f, "found [1]"},
        {R"("ParticleAmount": null)", &settings::ParticleAmount, 1.f, "found null"},
        {R"("ResolutionScale": 0.5)", &settings::ResolutionScale, 0.5f, ""},
        {R"("ResolutionScale": 0.25)", &settings::ResolutionScale, 1.f, R"(setting "ResolutionScale": expected a number from 0.5 to 1, found 0.25; using the default 1)"},
        {R"("ResolutionScale": "half")", &settings::ResolutionScale, 1.f, R"(found "half")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each row becomes a file with a single key, such as {"CameraShake": 0}, so all the other
        // settings are missing from it.
        StoredSettings s(std::string("{") + c.stored + "}");
        EXPECT_FLOAT_EQ(s.game().value(*c.setting), c.expected);
        const std::string log = s.logText();
        if (*c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
            EXPECT_NE(log.find(s.world->settings().file().string()), std::string::npos) << "names the file";
        } else {
            // An accepted value leaves its key out of the log altogether: neither a complaint nor
            // the list of missing settings may name it.
            EXPECT_EQ(log.find(c.setting->key), std::string::npos) << log;
        }
        // A store holding some of the settings names the ones it lacks.
        const bool namesMasterMissing = log.find("settings not stored, using their defaults: MasterVolume") != std::string::npos;
        // MasterVolume heads the list of missing settings, so it follows the prefix directly in
        // every row but its own. A refused MasterVolume would still count as stored, not as
        // missing.
        EXPECT_EQ(namesMasterMissing, c.setting != &settings::MasterVolume) << log;
        // A file from before the resolution scale existed: one line names the file and the key.
        const bool namesScaleMissing = log.find(s.world->settings().file().string() +
                                                ": settings not stored, using their defaults: ") != std::string::npos &&
                                       log.find(", ResolutionScale\n") != std::string::npos;
        // ResolutionScale ends the list, hence the search up to the newline. The comma and space
        // before it keep a complaint about a bad value, where the name stands in quotes, from
        // matching.
        EXPECT_EQ(namesScaleMissing, c.setting != &settings::ResolutionScale) << log;
        // The bad value stays in the file: falling back loses nothing the player wrote.
        EXPECT_TRUE(s.world->settings().has(c.setting->key));
    }
}

TEST(GameSettingsStore, AChangeIsStoredAppliedAtOnceAndFoundByTheNextRun) {
    StoredSettings s("");
    auto* cameras = s.world->module<eng::CameraModule>();
    auto* renderer = s.world->module<eng::Renderer>();
    // Both pointers are used without further checks, so the test stops here if either module is
    // absent.
    ASSERT_TRUE(cameras && renderer);
    int heard = 0;
    s.game().Changed.add([&](const bw::Setting*) { ++heard; });
    s.game().setOn(settings::CameraShake, false);
    s.game().setOn(settings::Shadows, false);
    s.game().set(settings::ParticleAmount, 0.5f);
    s.game().set(settings::MasterVolume, 7.f);  // clamped to its limits
    // With steps at 0.5, 0.75 and 1, the value 0.6 is 0.1 from the first and 0.15 from the second,
    // so it becomes 0.5.
    s.game().set(settings::ResolutionScale, 0.6f);  // to the nearest of its steps
    // One notice for each of the five calls, the clamped and the rounded one included.
    EXPECT_EQ(heard, 5);
    EXPECT_FALSE(cameras->shakeEnabled());
    EXPECT_FALSE(renderer->settings().shadows);
    EXPECT_FLOAT_EQ(renderer->settings().particleShare, 0.5f);
    EXPECT_FLOAT_EQ(renderer->settings().resolutionScale, 0.5f);
    // The store gets the rounded value, not the 0.6 that was asked for; likewise the volume below
    // is stored as 1, not 7.
    EXPECT_FLOAT_EQ(s.world->settings().getFloat("ResolutionScale"), 0.5f);
    EXPECT_EQ(s.world->settings().valueText("CameraShake"), "0") << "a flag is stored as the integer";
    EXPECT_FLOAT_EQ(s.world->settings().getFloat("MasterVolume"), 1.f);

    // The old world is destroyed here, which leaves `cameras` and `renderer` dangling; the checks
    // below ask the new world for its modules.
    s.open();  // the next run over the same data folder
    EXPECT_FALSE(s.game().isOn(settings::CameraShake));
    EXPECT_FLOAT_EQ(s.game().value(settings::ParticleAmount), 0.5f);
    EXPECT_FALSE(s.world->module<eng::CameraModule>()->shakeEnabled()) << "applied at the first scene";
    EXPECT_FALSE(s.world->module<eng::Renderer>()->settings().shadows);
    EXPECT_FLOAT_EQ(s.world->module<eng::Renderer>()->settings().resolutionScale, 0.5f);
    // The stored flag must read back without complaint; a flag written as 0.0 or false would be
    // refused and fall back to on.
    EXPECT_EQ(s.logText().find("CameraShake"), std::string::npos);
}

TEST(GameSettingsStore, ShakeOffTakesEveryCameraNoiseOutOfThePose) {
    testing_support::TestWorld tw;
    eng::Scene& scene = tw.scene();
    eng::Object* o = scene.createObject("Shaky");
    auto* camera = o->addComponent<eng::VirtualCamera>();
    camera->setNoise(3.f, 2.f);  // however a shake was started, and by whom
    tw.frames(10);
    // The noise shows in the camera's pose and not in its object's transform, so the transform
    // gives the place to compare with.
    const glm::vec3 placed = o->transform().position();
    EXPECT_NE(camera->pose().position, placed) << "shaking";
    GameSettings::of(*tw).setOn(settings::CameraShake, false);
    tw.frames(1);
    // Compared exactly, one frame after the switch: the shake is cut off, not faded out.
    EXPECT_EQ(camera->pose().position, placed);
    EXPECT_EQ(camera->pose().rotation, o->transform().rotation());
    // setNoise is not called again, so the camera must have kept its noise while the setting held
    // it back.
    GameSettings::of(*tw).setOn(settings::CameraShake, true);
    tw.frames(1);
    EXPECT_NE(camera->pose().position, placed);
}

using MenuSettings = SandboxMenus;

TEST_F(MenuSettings, TheSettingsScreenChangesAndAppliesWhatThePlayerPicks) {
    GameSettings& game = GameSettings::of(**tw);
    press(eng::Key::Escape);
    menu().OpenSettings();
    playFrames();
    // The focus starts on the first row, the master volume.
    press(eng::Key::Left);
    press(eng::GamepadButton::DpadLeft);
    // Two steps down, one by key and one by gamepad. The tolerance takes up the rounding of
    // repeated steps.
    EXPECT_NEAR(game.value(settings::MasterVolume), 0.8f, 1e-5f);
    EXPECT_NEAR((*tw)->settings().getFloat("MasterVolume"), 0.8f, 1e-5f) << "what the sound reads";
    // Down past the sliders to the first toggle, the camera shake.
    for (int i = 0; i < 6; ++i) press(eng::Key::Down);
    // Six sliders come first, so six presses from row 1 reach row 7. A row added or moved on the
    // screen shifts the counts in this test.
    press(eng::Key::Enter);
    EXPECT_FALSE(game.isOn(settings::CameraShake));
    EXPECT_FALSE((*tw)->module<eng::CameraModule>()->shakeEnabled());
    // The floating joystick, at once on the HUD.
    for (int i = 0; i < 4; ++i) press(eng::Key::Down);
    // Four rows below the camera shake, which is row 11.
    press(eng::Key::Enter);
    EXPECT_TRUE(game.isOn(settings::FloatingJoystick));
    auto* joystick = root("HUD").find("Joystick")->getComponent<eng::Joystick>();
    EXPECT_EQ(joystick->type, eng::Joystick::Type::Floating);
    EXPECT_FALSE(joystick->background->object().activeSelf()) << "hidden until a thumb lands";
    // Back up to the last slider, the resolution, which steps 100, 75, 50 % and no lower.
    for (int i = 0; i < 5; ++i) press(eng::Key::Up);
    // Five rows up from row 11 is row 6, the last slider.
    press(eng::Key::Left);
    EXPECT_FLOAT_EQ(game.value(settings::ResolutionScale), 0.75f);
    press(eng::Key::Left);
    // One press more than there are steps left: the value is already 0.5 and has to stay there.
    press(eng::Key::Left);
    EXPECT_FLOAT_EQ(game.value(settings::ResolutionScale), 0.5f);
    EXPECT_FLOAT_EQ((*tw)->module<eng::Renderer>()->settings().resolutionScale, 0.5f);
    EXPECT_EQ(child("Settings/Card/ResolutionScale/Value")->getComponent<eng::Text>()->text, "50%");
}

TEST_F(MenuSettings, OpenedByATapTheSettingsScreenFocusesItsFirstRow) {
    tap(centreOnScreen(*root("HUD").find("Pause")));
    ASSERT_TRUE(menu().IsPaused());
    auto* ui = (*tw)->module<eng::UiModule>();
    // No key has been pressed, so the focus must come from the menu's opening itself. The lookup
    // by the base type Selectable finds the button here and the slider below.
    EXPECT_EQ(ui->focused(), child("Menu/Card/Resume")->getComponent<eng::Selectable>());
    tap(centreOnScreen(*child("Menu/Card/Settings")));
    ASSERT_TRUE(menu().SettingsOpen());
    EXPECT_EQ(ui->focused(), child("Settings/Card/MasterVolume/Slider")->getComponent<eng::Selectable>());
}

TEST_F(MenuSettings, EveryRowOfTheSettingsScreenIsWhollyOnScreenInLandscapeAndPortrait) {
    auto* ui = (*tw)->module<eng::UiModule>();
    menu().Pause();
    menu().OpenSettings();
    // The screen stays open while the size changes, so the rows have to follow a live change and
    // not just fit when opened.
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(2400, 1080), glm::vec2(1080, 2400)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        ui->setScreenSize(screen);
        playFrames();
        int rows = 0;
        for (auto& row : child("Settings/Card")->children()) {
            const auto corners = row->getComponent<eng::RectTransform>()->worldCorners();
            // Corners 0 and 2 are the lower left and the upper right, so keeping both within the
            // screen keeps the whole row inside.
            EXPECT_GE(corners[0].x, 0.f) << row->name();
            EXPECT_GE(corners[0].y, 0.f) << row->name();
            EXPECT_LE(corners[2].x, screen.x) << row->name();
            EXPECT_LE(corners[2].y, screen.y) << row->name();
            ++rows;
        }
        // The count keeps the test from passing on a card with few or no rows, where the loop
        // would have little to check.
        EXPECT_EQ(rows, 14) << "the title, twelve settings and the way back";
    }
}

TEST_F(MenuSettings, TheSettingsScreenShowsWhatIsStored) {
    // Changed with the menu closed: the HUD has to follow at once, while the settings screen has
    // to show the value when it opens later.
    GameSettings::of(**tw).set(settings::JoystickSize, 1.5f);
    GameSettings::of(**tw).setOn(settings::HitSlowMotion, false);
    auto* ring = root("HUD").find("Joystick/Ring");
    EXPECT_FLOAT_EQ(ring->transform().localScale().x, 1.5f) << "the ring grows at once";
    menu().Pause();
    menu().OpenSettings();
    playFrames();
    EXPECT_FALSE(child("Settings/Card/HitSlowMotion")->getComponent<eng::Toggle>()->isOn());
    EXPECT_FLOAT_EQ(child("Settings/Card/JoystickSize/Slider")->getComponent<eng::Slider>()->value(), 1.5f);
    // The slider holds the factor 1.5, and its label shows the same value as a percentage.
    EXPECT_EQ(child("Settings/Card/JoystickSize/Value")->getComponent<eng::Text>()->text, "150%");
}

}  // namespace
}  // namespace menus_test

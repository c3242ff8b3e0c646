// The attack-mode toggles of the HUD drive the game's own hero: before its first frame the mode
// whose toggle is on is applied (standard, then the first scheme, then the second, so the last
// one on wins), and afterwards every toggle switched on applies its mode, a click on it included;
// a toggle switched off changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/player/player_attacker.h"
#include "game/ui/attack_state_toggle.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/screen_canvas.h"
#include "tests/game_support/shipped_templates.h"
#include "tests/game_support/wiring.h"

namespace {

enum class Mode { Standard, Auto1, Auto2, Mixed };

const char* Name(Mode m) {
    switch (m) {
        case Mode::Standard: return "Standard";
        case Mode::Auto1: return "Auto1";
        case Mode::Auto2: return "Auto2";
        default: return "Mixed";
    }
}

Mode ModeOf(const bw::PlayerAttacker& a) {
    const bool series = a.IsAttackSeriesActive(), moving = a.IsAttackWhileMovingActive(), automatic = a.IsAutoAttackActive();
    if (!series && !moving && !automatic) return Mode::Standard;
    if (series && moving && !automatic) return Mode::Auto1;
    if (!series && !moving && automatic) return Mode::Auto2;
    return Mode::Mixed;
}

void Apply(bw::PlayerAttacker& a, Mode m) {
    if (m == Mode::Standard) a.SetStandartState();
    if (m == Mode::Auto1) a.SetAutoAttack1State();
    if (m == Mode::Auto2) a.SetAutoAttack2State();
}

using game_testing::setField;

// The game's hero and, on a screen canvas, three toggles side by side near the bottom-left corner.
class AttackModes : public game_testing::GameTest {
protected:
    // A fresh world each time.
    void build() {
        toggles.clear();
        tw.reset();
        openShippedWorld();
        scene = &tw->scene();
        eng::Object& h = spawn(game_testing::kShippedHero);
        h.setName("Hero");
        attacker = h.getComponent<bw::PlayerAttacker>();
        eng::Object* canvas = &game_testing::makeScreenCanvas(*scene, "Canvas");
        group = canvas->addComponent<eng::ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            eng::RectSetup r;
            r.anchorMin = r.anchorMax = {0.f, 0.f};
            r.sizeDelta = {100.f, 40.f};
            r.anchoredPosition = centre(i);
            eng::Object& o = eng::createUiObject(*scene, kNames[i], canvas, r);
            o.addComponent<eng::UiImage>();
            toggles.push_back(o.addComponent<eng::Toggle>());
            toggles.back()->setGroup(group);
        }
        playFrames();  // the group switches its first toggle on
    }

    // The toggles, already switched as wanted, get their controller, which starts next frame.
    bw::AttackStateToggle& addController(bool withAttacker = true) {
        eng::Object* o = scene->createObject("Modes");
        o->setActive(false);
        auto* c = o->addComponent<bw::AttackStateToggle>();
        setField(*c, "_standartsToggle", "Canvas/Standard");
        setField(*c, "_autoAttack1Toggle", "Canvas/Auto1");
        setField(*c, "_autoAttack2Toggle", "Canvas/Auto2");
        setField(*c, "_toggleGroup", "Canvas");
        if (withAttacker) setField(*c, "_playerAttacker", "Hero");
        o->setActive(true);
        playFrames();
        return *c;
    }

    // A press and a release on toggle i, through the UI as a finger would.
    void click(int i) { tap({centre(i).x, game_testing::kHudResolution.y - centre(i).y}); }
    static glm::vec2 centre(int i) { return {100.f + 120.f * static_cast<float>(i), 100.f}; }

    static constexpr const char* kNames[3] = {"Standard", "Auto1", "Auto2"};
    bw::PlayerAttacker* attacker = nullptr;
    eng::ToggleGroup* group = nullptr;
    std::vector<eng::Toggle*> toggles;
};

struct StartCase {
    std::vector<int> on;  // toggles on when the controller starts, out of the group
    Mode before;          // the hero's mode until then
    Mode expected;
};

TEST_F(AttackModes, BeforeItsFirstFrameTheLastModeWhoseToggleIsOnIsApplied) {
    const StartCase cases[] = {
        {{0}, Mode::Auto2, Mode::Standard},
        {{1}, Mode::Standard, Mode::Auto1},
        {{2}, Mode::Standard, Mode::Auto2},
        {{0, 1}, Mode::Auto2, Mode::Auto1},
        {{1, 2}, Mode::Standard, Mode::Auto2},
        {{0, 2}, Mode::Auto1, Mode::Auto2},
        {{}, Mode::Auto1, Mode::Auto1},
    };
    for (const StartCase& c : cases) {
        build();  // a fresh world for each case
        for (eng::Toggle* toggle : toggles) {
            toggle->setGroup(nullptr);
            toggle->setIsOnWithoutNotify(false);
        }
        for (int i : c.on) toggles[static_cast<size_t>(i)]->setIsOnWithoutNotify(true);
        Apply(*attacker, c.before);
        addController();
        EXPECT_STREQ(Name(ModeOf(*attacker)), Name(c.expected)) << "toggles on: " << c.on.size();
        EXPECT_EQ(errors(), 0) << logText();
    }
}

TEST_F(AttackModes, AToggleSwitchedOnAppliesItsModeAndOneSwitchedOffChangesNothing) {
    build();
    toggles[2]->setIsOn(true);  // the HUD's default: the second scheme
    bw::AttackStateToggle& controller = addController();
    ASSERT_EQ(ModeOf(*attacker), Mode::Auto2);

    click(0);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[2]->isOn()) << "the group keeps one on";
    EXPECT_EQ(ModeOf(*attacker), Mode::Standard);
    click(1);
    EXPECT_EQ(ModeOf(*attacker), Mode::Auto1);

    toggles[0]->setGroup(nullptr);
    toggles[0]->setIsOnWithoutNotify(true);
    toggles[0]->setIsOn(false);
    EXPECT_EQ(ModeOf(*attacker), Mode::Auto1) << "switching a toggle off applies nothing";

    controller.setEnabled(false);
    click(2);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(ModeOf(*attacker), Mode::Auto1) << "a disabled controller no longer listens";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(AttackModes, WithoutAnAttackControllerTheStartReportsTheMissingReference) {
    build();
    toggles[1]->setIsOn(true);
    addController(/*withAttacker=*/false);
    EXPECT_EQ(errors(), 1);
    EXPECT_NE(logText().find("_playerAttacker is not set"), std::string::npos) << logText();
}

}  // namespace

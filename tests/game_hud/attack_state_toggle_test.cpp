// The attack-mode toggles of the HUD drive the game's own hero: before its first frame the mode
// whose toggle is on is applied (standard, then the first scheme, then the second, so the last
// one on wins), and afterwards every toggle switched on applies its mode, a click on it included;
// a toggle switched off changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/player/player_attacker.h"
#include "game/ui/attack_state_toggle.h"
#include "tests/support/test_world.h"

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

// Sets a declared field the way a scene file does; object references are absolute scene paths.
class SceneResolver : public eng::RefResolver {
public:
    explicit SceneResolver(const eng::Scene& scene) : scene_(scene) {}
    eng::Object* findObject(std::string_view path) const override { return scene_.find(path); }

private:
    const eng::Scene& scene_;
};

void SetField(eng::Component& component, const char* field, const nlohmann::json& value) {
    const eng::TypeInfo* type = component.typeInfo();
    const eng::FieldInfo* info = type->field(field);
    ASSERT_NE(info, nullptr) << field;
    eng::LoadContext c;
    c.file = "test scene";
    c.content = &component.world().content();
    info->load(type->fromComponent(&component), value, c);
    SceneResolver resolver(component.scene());
    for (auto& resolve : c.deferred) resolve(resolver);
}

// The game's hero and, on a screen canvas, three toggles side by side near the bottom-left corner.
struct HeroHud {
    HeroHud() : scene(tw.scene()) {
        auto hero = tw->content().loadTemplate("templates/hero/hero.json");
        eng::Object* h = scene.instantiate(*hero->root, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        h->setName("Hero");
        attacker = h->getComponent<bw::PlayerAttacker>();
        eng::Object* canvas = scene.createObject("Canvas");
        canvas->addComponent<eng::Canvas>()->referenceResolution = {1280.f, 720.f};
        eng::addRect(*canvas);
        group = canvas->addComponent<eng::ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            eng::RectSetup r;
            r.anchorMin = r.anchorMax = {0.f, 0.f};
            r.sizeDelta = {100.f, 40.f};
            r.anchoredPosition = centre(i);
            eng::Object& o = eng::createUiObject(scene, kNames[i], canvas, r);
            o.addComponent<eng::UiImage>();
            toggles.push_back(o.addComponent<eng::Toggle>());
            toggles.back()->setGroup(group);
        }
        frame();  // the group switches its first toggle on
    }

    // The toggles, already switched as wanted, get their controller, which starts next frame.
    bw::AttackStateToggle& addController(bool withAttacker = true) {
        eng::Object* o = scene.createObject("Modes");
        o->setActive(false);
        auto* c = o->addComponent<bw::AttackStateToggle>();
        SetField(*c, "_standartsToggle", "Canvas/Standard");
        SetField(*c, "_autoAttack1Toggle", "Canvas/Auto1");
        SetField(*c, "_autoAttack2Toggle", "Canvas/Auto2");
        SetField(*c, "_toggleGroup", "Canvas");
        if (withAttacker) SetField(*c, "_playerAttacker", "Hero");
        o->setActive(true);
        frame();
        return *c;
    }

    void frame(std::initializer_list<eng::InputEvent> events = {}) {
        tw->input().beginFrame();
        for (const eng::InputEvent& e : events) tw->input().handle(e);
        tw.frames(1);
    }
    // A press and a release on toggle i, through the UI as a finger would.
    void click(int i) {
        eng::InputEvent down;
        down.type = eng::InputEvent::Type::PointerDown;
        down.position = {centre(i).x, 720.f - centre(i).y};
        eng::InputEvent up = down;
        up.type = eng::InputEvent::Type::PointerUp;
        frame({down});
        frame({up});
    }
    static glm::vec2 centre(int i) { return {100.f + 120.f * static_cast<float>(i), 100.f}; }
    std::string log() const {
        std::string text;
        for (const std::string& line : tw.logLines()) text += line + "\n";
        return text;
    }

    static constexpr const char* kNames[3] = {"Standard", "Auto1", "Auto2"};
    testing_support::TestWorld tw;  // the game's own content
    eng::Scene& scene;
    bw::PlayerAttacker* attacker = nullptr;
    eng::ToggleGroup* group = nullptr;
    std::vector<eng::Toggle*> toggles;
};

struct StartCase {
    std::vector<int> on;  // toggles on when the controller starts, out of the group
    Mode before;          // the hero's mode until then
    Mode expected;
};

TEST(AttackModes, BeforeItsFirstFrameTheLastModeWhoseToggleIsOnIsApplied) {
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
        HeroHud t;  // a fresh world for each case
        for (eng::Toggle* toggle : t.toggles) {
            toggle->setGroup(nullptr);
            toggle->setIsOnWithoutNotify(false);
        }
        for (int i : c.on) t.toggles[static_cast<size_t>(i)]->setIsOnWithoutNotify(true);
        Apply(*t.attacker, c.before);
        t.addController();
        EXPECT_STREQ(Name(ModeOf(*t.attacker)), Name(c.expected)) << "toggles on: " << c.on.size();
        EXPECT_EQ(t.tw->errorCount(), 0) << t.log();
    }
}

TEST(AttackModes, AToggleSwitchedOnAppliesItsModeAndOneSwitchedOffChangesNothing) {
    HeroHud hud;
    auto& toggles = hud.toggles;
    const bw::PlayerAttacker& attacker = *hud.attacker;
    toggles[2]->setIsOn(true);  // the HUD's default: the second scheme
    bw::AttackStateToggle& controller = hud.addController();
    ASSERT_EQ(ModeOf(attacker), Mode::Auto2);

    hud.click(0);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[2]->isOn()) << "the group keeps one on";
    EXPECT_EQ(ModeOf(attacker), Mode::Standard);
    hud.click(1);
    EXPECT_EQ(ModeOf(attacker), Mode::Auto1);

    toggles[0]->setGroup(nullptr);
    toggles[0]->setIsOnWithoutNotify(true);
    toggles[0]->setIsOn(false);
    EXPECT_EQ(ModeOf(attacker), Mode::Auto1) << "switching a toggle off applies nothing";

    controller.setEnabled(false);
    hud.click(2);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(ModeOf(attacker), Mode::Auto1) << "a disabled controller no longer listens";
    EXPECT_EQ(hud.tw->errorCount(), 0) << hud.log();
}

TEST(AttackModes, WithoutAnAttackControllerTheStartReportsTheMissingReference) {
    HeroHud hud;
    hud.toggles[1]->setIsOn(true);
    hud.addController(/*withAttacker=*/false);
    EXPECT_EQ(hud.tw->errorCount(), 1);
    EXPECT_NE(hud.log().find("_playerAttacker is not set"), std::string::npos) << hud.log();
}

}  // namespace

// A character's health bar follows the health it is told at its fill speed, from wherever the
// fill is, and stops once it is there; it turns to the camera unless it sits on a screen canvas.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "game/player/interfaces.h"
#include "game/ui/health_bar.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/screen_canvas.h"
#include "tests/game_support/wiring.h"

namespace {

using game_testing::setField;

// A character that only reports its health.
class Wounded : public eng::Component, public bw::IHealthable {
public:
    void Report(float fraction) { HealthChanged.raise(fraction); }
};

class HealthBars : public game_testing::GameTest {
protected:
    HealthBars() { startWorld(); }

    // "Enemy" with a bar above it: the bar's own object is "Enemy/Bar", its fill "Enemy/Bar/Fill".
    bw::HealthBar& addBar(float fillSpeed, bool onlyWhenHurt = false) {
        character = scene->createObject("Enemy")->addComponent<Wounded>();
        eng::Object* bar = scene->createObject("Bar", &character->object());
        bar->setActive(false);
        bar->transform().setLocalPosition({0.f, 2.f, 0.f});
        bar->addComponent<eng::Canvas>()->renderMode = eng::CanvasRenderMode::WorldSpace;
        fill = scene->createObject("Fill", bar)->addComponent<eng::UiImage>();
        auto* healthBar = bar->addComponent<bw::HealthBar>();
        setField(*healthBar, "_fillSpeed", fillSpeed);
        setField(*healthBar, "_healthBarFilling", "Enemy/Bar/Fill");
        setField(*healthBar, "_onlyWhenHurt", onlyWhenHurt);
        bar->setActive(true);
        frames(1);
        return *healthBar;
    }

    Wounded* character = nullptr;
    eng::UiImage* fill = nullptr;
};

TEST_F(HealthBars, TheFillMovesAtItsSpeedAndAChangeMidwayGoesOnFromWhereItIs) {
    addBar(0.5f);
    character->Report(0.5f);
    runFor(0.5f);
    EXPECT_NEAR(fill->fillAmount(), 0.75f, 0.01f) << "0.5 per second for 0.5 s";

    character->Report(0.9f);  // back up while still falling
    runFor(0.2f);
    EXPECT_NEAR(fill->fillAmount(), 0.85f, 0.01f) << "on from about 0.75, not from 1 or 0.5";
    runFor(0.2f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);

    // Arrived, the fill is left alone: nothing pulls a value set by someone else back.
    fill->setFillAmount(0.3f);
    runFor(0.5f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(HealthBars, AFractionTheFillAlreadyShowsOrCannotShowEndsTheFill) {
    struct Case {
        float start, reported, settles;
    };
    // A lethal hit reports less than 0 and an overheal more than 1, which the fill never reaches:
    // it must stop at its end all the same.
    for (const Case c : {Case{0.6f, 0.6f, 0.6f}, Case{0.2f, -0.4f, 0.f}, Case{0.8f, 1.3f, 1.f}}) {
        SCOPED_TRACE(c.reported);
        startWorld();
        addBar(2.f);
        fill->setFillAmount(c.start);
        character->Report(c.reported);
        runFor(1.f);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.settles);
        fill->setFillAmount(0.5f);
        runFor(0.5f);
        EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f) << "the fill sequence is over";
    }
}

TEST_F(HealthBars, ABarForTheHurtShowsOnlyWhileTheCharacterIsHurtAndAlive) {
    const eng::Canvas& canvas = *addBar(4.f, true).getComponent<eng::Canvas>();
    EXPECT_FALSE(canvas.enabled()) << "at full health";
    character->Report(0.6f);
    EXPECT_TRUE(canvas.enabled());
    character->Report(1.f);
    EXPECT_FALSE(canvas.enabled()) << "healed";
    character->Report(0.3f);
    character->Report(-0.2f);
    EXPECT_FALSE(canvas.enabled()) << "fallen";
    const eng::Canvas& always = *addBar(4.f).getComponent<eng::Canvas>();
    EXPECT_TRUE(always.enabled()) << "a plain bar always shows";
}

TEST_F(HealthBars, ADisabledBarIgnoresHealthChanges) {
    bw::HealthBar& bar = addBar(4.f);
    bar.setEnabled(false);
    character->Report(0.25f);
    runFor(0.5f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
    bar.setEnabled(true);
    character->Report(0.25f);
    runFor(0.5f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
}

TEST_F(HealthBars, AWorldBarTurnsToTheCameraAndAScreenBarStaysFlat) {
    eng::Object* camera = scene->createObject("Camera");
    camera->addComponent<eng::Camera>();
    camera->transform().setPosition({4.f, 5.f, -7.f});
    camera->transform().lookAt({0.f, 2.f, 0.f});
    bw::HealthBar& worldBar = addBar(1.f);
    frames(1);
    const eng::Transform& view = camera->transform();
    EXPECT_GT(glm::dot(worldBar.transform().forward(), -view.forward()), 0.9999f);
    EXPECT_GT(glm::dot(worldBar.transform().up(), view.up()), 0.9999f);

    // The hero's bar on the stats HUD: given its hero, since it is no child of him.
    eng::Object& hud = game_testing::makeScreenCanvas(*scene, "Stats");
    eng::Object* bar = scene->createObject("Health", &hud);
    bar->setActive(false);
    auto* hudFill = scene->createObject("Fill", bar)->addComponent<eng::UiImage>();
    auto* hudBar = bar->addComponent<bw::HealthBar>();
    setField(*hudBar, "_fillSpeed", 10.f);
    setField(*hudBar, "_healthBarFilling", "Stats/Health/Fill");
    setField(*hudBar, "_healthable", "Enemy");
    bar->setActive(true);
    frames(2);
    character->Report(0.4f);
    runFor(0.3f);
    EXPECT_FLOAT_EQ(hudFill->fillAmount(), 0.4f);
    EXPECT_GT(glm::dot(bar->transform().forward(), glm::vec3(0.f, 0.f, 1.f)), 0.9999f) << "not turned";

    // A bar for the hurt faces the camera from the first frame it shows.
    bw::HealthBar& hurtBar = addBar(1.f, true);
    character->Report(0.5f);
    frames(1);
    EXPECT_GT(glm::dot(hurtBar.transform().forward(), -view.forward()), 0.9999f);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace

// The boss's health on the HUD, as the sandbox shows it: up while the boss is out and alive, its
// bar following his health, gone once he falls; a boss held back (inactive) shows nothing.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "game/enemies/enemy.h"
#include "game/ui/boss_health_display.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(BossHealthDisplay, ShowsWhileTheBossIsOutAndAliveAndFollowsHisHealth) {
    TestWorld tw;
    eng::Scene& scene = tw->loadSceneNow("sandbox");
    eng::Object& boss = *scene.find("Boss");
    boss.setActive(false);  // held back, as a boss group holds him
    tw.frames(30);
    const eng::Object& panel = *scene.find("PlayerStats/BossBar/Panel");
    EXPECT_FALSE(panel.activeSelf()) << "no boss out";

    boss.setActive(true);
    tw.frames(20);
    ASSERT_TRUE(panel.activeSelf());
    auto* enemy = boss.getComponent<bw::Enemy>();
    EXPECT_EQ(scene.find("PlayerStats/BossBar")->getComponent<bw::BossHealthDisplay>()->Shown(), enemy);
    bool isDie = false;
    enemy->TryTakeDamage(enemy->Health() * 0.5f, boss.transform().position(), isDie, false);
    tw.frames(120);
    EXPECT_NEAR(scene.find("PlayerStats/BossBar/Panel/Bar/Fill")->getComponent<eng::UiImage>()->fillAmount(), 0.5f, 0.01f);

    enemy->TryTakeDamage(1e6f, boss.transform().position(), isDie, false);
    ASSERT_TRUE(isDie);
    tw.frames(1);
    EXPECT_FALSE(panel.activeSelf()) << "gone with his fall";
    EXPECT_EQ(tw->errorCount(), 0);
}

}  // namespace

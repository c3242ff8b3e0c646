// What the settings turn off in the fight itself: the hit slow motion and the damage numbers.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/camera/attack_events.h"
#include "game/core/game_settings.h"
#include "game/effects/pop_up_text.h"
#include "game/enemies/enemy.h"
#include "game/player/player_attacker.h"
#include "tests/game_menus/menu_fixture.h"

namespace menus_test {
namespace {

using FightSettings = SandboxMenus;

// Looks at direct children alone and skips one already marked for destruction, so a number on its
// way out is not counted as showing.
int numbersOn(eng::Object& enemy) {
    int n = 0;
    for (auto& child : enemy.children())
        if (child->getComponent<bw::PopUpText>() && !child->isDestroying()) ++n;
    return n;
}

TEST_F(FightSettings, DamageNumbersShowOnlyWhileSwitchedOn) {
    eng::Object& enemy = root("SwordEnemyEast");
    for (bool on : {true, false}) {
        bw::GameSettings::of(**tw).setOn(bw::settings::DamageNumbers, on);
        // Taken anew in each pass, since the number from the first pass may still hang on the
        // enemy in the second. The check is on the difference: one more when on, none when off.
        const int before = numbersOn(enemy);
        bool died = false;
        enemy.getComponent<bw::Enemy>()->TryTakeDamage(1.f, positionOf("Hero"), died, false);
        EXPECT_EQ(numbersOn(enemy), before + (on ? 1 : 0)) << (on ? "on" : "off");
    }
}

TEST_F(FightSettings, ABladeHitSlowsTheGameOnlyWhileHitSlowMotionIsOn) {
    auto* attacker = root("Hero").getComponent<bw::PlayerAttacker>();
    // Off comes first, so no slow motion from the other pass can leak into it.
    for (bool on : {false, true}) {
        bw::GameSettings::of(**tw).setOn(bw::settings::HitSlowMotion, on);
        (*tw)->time().setTimeScale(1.f);
        // Raising the event directly stands for the hit, so no enemy has to be in the blade's
        // reach.
        attacker->Attacked.raise(bw::PlayerAttackState::BaseAttack);
        playFrames();
        if (on) EXPECT_LT((*tw)->time().timeScale(), 1.f);
        else EXPECT_FLOAT_EQ((*tw)->time().timeScale(), 1.f);
        playFrames(60);  // any slow motion is over
    }
}

}  // namespace
}  // namespace menus_test

// The hero's input: released taps outside the UI attack, the joystick steers every physics
// step, and the death reaction switches the input off.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/player/player.h"
#include "game/player/player_input.h"
#include "game/player/player_mover.h"
#include "tests/game_player_attack/attack_fixture.h"

using namespace attack_test;

namespace {

// The attack count at the end covers the whole test, so a value of 1 also proves that neither the
// joystick tap nor the bare press started an attack earlier.
TEST(PlayerInput, ReleasedTapAttacksUnlessTheUiTookIt) {
    AttackArena a;
    a.spawnEnemy({0.f, 0.f, 2.7f});
    a.untilNextSearch();

    a.press(AttackArena::kOnJoystick);
    a.frame();
    a.release(AttackArena::kOnJoystick);
    a.frame();
    EXPECT_EQ(a.state(), State::None) << "a tap on the joystick is the joystick's";

    a.press(AttackArena::kInTheWorld);
    a.frame();
    EXPECT_EQ(a.state(), State::None) << "a press alone does nothing";
    a.release(AttackArena::kInTheWorld);
    a.frame();
    EXPECT_EQ(a.state(), State::BaseAttack);
    EXPECT_EQ(a.attackStarted, 1);
}

TEST(PlayerInput, JoystickSteersEveryStepAndDisablingStopsTheHeroOnce) {
    AttackArena a;
    a.stick(0.5f, 0.f);
    a.frame();
    EXPECT_EQ(a.mover().Direction(), glm::vec3(0.5f, 0.f, 0.f));

    a.input().setEnabled(false);
    // No frame runs between disabling and this check, so disabling has to clear the direction
    // itself.
    EXPECT_EQ(a.mover().Direction(), glm::vec3(0.f));
    const glm::vec3 stopped = a.heroPosition();
    // The stick is still held at 0.5 here, so any drift would mean the input still feeds the
    // mover.
    a.frames(10);
    EXPECT_NEAR(a.heroPosition().x, stopped.x, 1e-4f) << "the joystick no longer steers";

    a.input().setEnabled(true);
    a.frame();
    EXPECT_EQ(a.mover().Direction(), glm::vec3(0.5f, 0.f, 0.f));
    // The direction was 0.5 a moment ago, so a zero shows that a missing joystick overwrites the
    // last value.
    setField(a.input(), "_joystick", nullptr);
    a.frame();
    EXPECT_EQ(a.mover().Direction(), glm::vec3(0.f)) << "no joystick reads as centred";
    EXPECT_EQ(a.errors(), 0) << a.logText();
}

TEST(PlayerDieder, DeathSwitchesTheInputOffAndPlaysTheDeath) {
    AttackArena a;
    a.spawnEnemy({0.f, 0.f, 2.7f});
    a.untilNextSearch();
    a.stick(0.f, -1.f);  // away from the enemy
    a.frames(3);
    // The hero has to be moving before the blow, or the zero direction checked after it would
    // prove nothing.
    ASSERT_NE(a.mover().Direction(), glm::vec3(0.f));

    bool isDie = false;
    a.player().TryTakeDamage(1000.f, glm::vec3(0.f), isDie, false);
    ASSERT_TRUE(isDie);
    EXPECT_FALSE(a.input().enabled());
    EXPECT_TRUE(a.animator().getBool("Died"));
    EXPECT_EQ(a.mover().Direction(), glm::vec3(0.f));

    const glm::vec3 fallen = a.heroPosition();
    a.press(AttackArena::kInTheWorld);
    a.frame();
    a.release(AttackArena::kInTheWorld);
    // The stick is still pulled to (0, -1) during these frames, so an unchanged z covers steering
    // as well as taps.
    a.frames(5);
    EXPECT_EQ(a.state(), State::None) << "a dead hero's taps do nothing";
    EXPECT_NEAR(a.heroPosition().z, fallen.z, 1e-4f);
    EXPECT_EQ(a.errors(), 0) << a.logText();
}

}  // namespace

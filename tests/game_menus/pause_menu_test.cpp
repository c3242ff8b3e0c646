// The pause menu stops the fight and answers while it stands still.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/ui/joystick.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween_kinds.h"
#include "tests/game_menus/menu_fixture.h"

namespace menus_test {
namespace {

// Counts down half a second of real time, as hit feedback and UI effects do.
class RealTimeWaiter : public eng::Component {
public:
    // There is nothing to declare: `done` is plain state that the test reads.
    template <class F>
    static void declareFields(F&) {}
    void onStart() override { startSequence(Wait()); }
    bool done = false;

private:
    // A coroutine that stays suspended until the real-time wait ends, so `done` remains false for
    // as long as that wait is held.
    eng::Sequence Wait() {
        co_await eng::wait::realSeconds(0.5f);
        done = true;
    }
};
BW_REGISTER_COMPONENT(RealTimeWaiter);

using MenuPause = SandboxMenus;

TEST_F(MenuPause, EscapeFocusLossAndThePauseButtonEachOpenTheMenuAndStopTheFight) {
    // Each opener looks up what it needs when it is called, because every pass of the loop loads a
    // new sandbox and a reference taken here would go stale.
    const struct {
        const char* name;
        std::function<void()> open;
    } openers[] = {
        {"Escape", [this] { press(eng::Key::Escape); }},
        {"Start", [this] { press(eng::GamepadButton::Start); }},
        {"focus lost",
         [this] {
             eng::InputEvent e;
             e.type = eng::InputEvent::Type::FocusLost;
             input.add(e);
             playFrames();
         }},
        {"pause button", [this] { tap(centreOnScreen(*root("HUD").find("Pause"))); }},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.name);
        // Called by hand on top of GoogleTest's own call, so that one opener's pause, held key and
        // moved hero do not carry over to the next.
        SetUp();  // a fresh sandbox each time
        input.add(keyEvent(eng::InputEvent::Type::KeyDown, eng::Key::Right));  // held throughout
        const glm::vec3 start = positionOf("Hero");
        playFrames(30);
        ASSERT_GT(positionOf("Hero").x, start.x + 0.5f) << "the hero runs";
        ASSERT_FALSE(menu().IsPaused());
        o.open();
        ASSERT_TRUE(menu().IsPaused());
        EXPECT_TRUE(shown("Menu"));
        EXPECT_FALSE(shown("Settings"));

        // Both clocks are compared exactly below: a paused clock must not creep forward at all,
        // not even by the delta of one frame.
        const double gameTime = (*tw)->time().time(), gameReal = (*tw)->time().gameRealtime();
        const glm::vec3 hero = positionOf("Hero"), enemy = positionOf("SwordEnemyEast");
        playFrames(90);
        EXPECT_EQ((*tw)->time().time(), gameTime);
        EXPECT_EQ((*tw)->time().gameRealtime(), gameReal);
        EXPECT_EQ(positionOf("Hero"), hero);
        EXPECT_EQ(positionOf("SwordEnemyEast"), enemy) << "the enemy stands still behind the menu";

        // The same key that opens the menu closes it, whichever way it was opened.
        press(eng::Key::Escape);
        EXPECT_FALSE(menu().IsPaused());
        EXPECT_FALSE(shown("Menu"));
        // Losing the focus let go of the key; pressing it again (a held key's repeat is no press).
        input.add(keyEvent(eng::InputEvent::Type::KeyDown, eng::Key::Right));
        playFrames(30);
        EXPECT_GT((*tw)->time().time(), gameTime);
        EXPECT_GT(positionOf("Hero").x, hero.x + 0.5f) << "the fight goes on after the resume";
    }
}

TEST_F(MenuPause, RealTimeWaitsAndTweensOfTheGameHoldWhileTheTimeScaleIsLeftAlone) {
    eng::Object& probe = *(*tw)->activeScene()->createObject("Probe");
    auto* waiter = probe.addComponent<RealTimeWaiter>();
    // The tween takes this from 0.2 to 1 in half a second of real time, as long as the waiter's
    // own wait.
    float recovered = 0.2f;
    eng::tween::value(
        **tw, [&] { return recovered; }, [&](float v) { recovered = v; }, 1.f, 0.5f)
        .setRealTime();
    (*tw)->time().setTimeScale(0.2f);  // a slow motion is running, as after a blade hit
    // A frame before the pause gets the wait and the tween under way, so the test covers ones
    // already running.
    playFrames();
    menu().Pause();
    // Four times the half second that both need, so either would have finished if the pause did
    // not hold real time too.
    playFrames(120);  // two seconds of real time
    EXPECT_FALSE(waiter->done);
    EXPECT_LT(recovered, 1.f);
    EXPECT_FLOAT_EQ((*tw)->time().timeScale(), 0.2f) << "the game's own scale is kept for the resume";
    menu().Resume();
    // At 60 frames a second this is about 0.67 s of real time, enough for the half second. Scaled
    // by 0.2 it would be about 0.13 s, so finishing here also shows that neither follows the time
    // scale.
    playFrames(40);
    EXPECT_TRUE(waiter->done);
    EXPECT_FLOAT_EQ(recovered, 1.f);
}

TEST_F(MenuPause, TheHeroTakesNoOrdersBehindTheMenu) {
    press(eng::Key::Escape);
    const glm::vec3 hero = positionOf("Hero");
    // No release follows, so the key is still down through all the frames below and the hero would
    // run if orders got through.
    input.add(keyEvent(eng::InputEvent::Type::KeyDown, eng::Key::Right));  // held while paused
    press(eng::Key::X);
    press(eng::Key::Space);  // the ability cards' key: no offer over the menu
    playFrames(30);
    EXPECT_EQ(positionOf("Hero"), hero);
    // The keys must not work the menu either: still paused means Resume was not pressed.
    EXPECT_TRUE(menu().IsPaused());
    EXPECT_FALSE(shown("Settings"));
}

TEST_F(MenuPause, TheKeyboardWalksTheMenuIntoTheSettingsAndBackOut) {
    press(eng::Key::Escape);
    press(eng::Key::Down);
    press(eng::Key::Down);  // Resume, Restart, Settings
    press(eng::Key::Enter);
    EXPECT_TRUE(shown("Settings"));
    EXPECT_FALSE(shown("Menu"));
    // Back leaves one level at a time: from the settings to the menu, with the game still paused.
    press(eng::GamepadButton::East);  // back
    EXPECT_TRUE(shown("Menu"));
    EXPECT_TRUE(menu().IsPaused());
    press(eng::Key::Enter);  // the focus went back to Resume
    EXPECT_FALSE(menu().IsPaused());
}

TEST_F(MenuPause, RestartingFromTheMenuLoadsTheSceneAgainUnpaused) {
    menu().Pause();
    playFrames(10);
    menu().Restart();
    playFrames(2);
    // The pause belongs to the world's clock, which outlives the scene, so loading again does not
    // by itself start from a running clock.
    EXPECT_FALSE((*tw)->time().paused());
    EXPECT_FALSE(menu().IsPaused()) << "the menu of the new scene";
    // A cleared flag is not enough: the clock has to be seen moving.
    const double t = (*tw)->time().time();
    playFrames(10);
    EXPECT_GT((*tw)->time().time(), t);
}

TEST_F(MenuPause, LeavingTheSceneWhilePausedLeavesTheWorldRunning) {
    menu().Pause();
    (*tw)->loadScene("sandbox");  // a load some other way, with the menu still up
    // No Resume is called, so leaving the scene has to lift the pause; otherwise the new scene
    // would stand still with no menu open.
    playFrames(2);
    EXPECT_FALSE((*tw)->time().paused());
}

TEST_F(MenuPause, QuitEndsTheRun) {
    menu().Pause();
    menu().Quit();
    // Quitting is a request that the world records; the test can go on and read it.
    EXPECT_TRUE((*tw)->quitRequested());
}

}  // namespace
}  // namespace menus_test

namespace menus_test {
namespace {

TEST_F(MenuPause, APressThatComesWithTheEscapeThatResumesReachesTheJoystick) {
    press(eng::Key::Escape);
    ASSERT_TRUE(menu().IsPaused());
    // The reference stays good past the resume, since closing the menu loads no scene.
    eng::Object& stick = *root("HUD").find("Joystick");
    const glm::vec2 at = centreOnScreen(stick);
    input.add(keyEvent(eng::InputEvent::Type::KeyDown, eng::Key::Escape));
    // Queued behind the Escape in the same frame, at the joystick's centre. The menu still covers
    // the screen when the frame begins, so the press arrives just as it closes.
    input.press(at);
    playFrames();
    EXPECT_FALSE(menu().IsPaused());
    EXPECT_TRUE(stick.getComponent<eng::Joystick>()->isPressed()) << "the press went to the menu on its way out";
}

}  // namespace
}  // namespace menus_test

// Hit feedback: on every blade hit the camera shakes and the game drops into slow motion, with
// the physics step scaled alike, recovering in real time and going back to the time scale and
// physics step it found at the level's start.
#include "tests/game_camera/camera_rig_fixture.h"

namespace game_camera_test {
namespace {

using bw::PlayerAttackState;

// The ease-in-quad recovery from 0.25 to 1 over 0.05 s, one 1/60 s frame at a time.
float recovery(int frame) {
    const float t = static_cast<float>(frame) * kFrame / 0.05f;
    return 0.25f + 0.75f * t * t;
}

class SlowMotionTest : public CameraRigTest {
protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        frames(1);
    }
    void expectTime(float scale, float step) {
        EXPECT_NEAR(time().timeScale(), scale, 1e-4f);
        EXPECT_NEAR(time().fixedDeltaTime(), step, 1e-6f);
    }
};

TEST_F(SlowMotionTest, AHitSlowsTimeAndPhysicsAndRecoversOverRealTime) {
    attacker().hit(PlayerAttackState::AutoAttack);
    expectTime(0.25f, 0.005f);
    EXPECT_FLOAT_EQ(trackerCamera().noiseAmplitudeGain, 1.f);  // the shake starts with it
    for (int frame = 1; frame <= 2; ++frame) {
        frames(1);
        SCOPED_TRACE(frame);
        expectTime(recovery(frame), 0.005f);  // the physics step stays slowed to the end
    }
    frames(2);
    expectTime(1.f, 0.02f);
    frames(10);
    expectTime(1.f, 0.02f);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

TEST_F(SlowMotionTest, ASecondHitRestartsTheSlowMotionFromItsOwnStart) {
    attacker().hit(PlayerAttackState::BaseAttack);
    frames(2);  // 0.033 s
    ASSERT_GT(time().timeScale(), 0.5f);
    attacker().hit(PlayerAttackState::BaseAttack);
    expectTime(0.25f, 0.005f);
    for (int frame = 1; frame <= 2; ++frame) {
        frames(1);
        SCOPED_TRACE(frame);
        expectTime(recovery(frame), 0.005f);  // the first hit's end no longer applies
    }
    frames(2);
    expectTime(1.f, 0.02f);
}

TEST_F(SlowMotionTest, TheEndRestoresTheStartEvenOverAnotherWriter) {
    attacker().hit(PlayerAttackState::BaseAttack);
    frames(1);
    time().setTimeScale(0.6f);  // another system writes the scale meanwhile: the last writer wins
    frames(4);
    expectTime(1.f, 0.02f);
}

struct StartCase {
    float scaleAtLoad;  // the time scale and physics step when the level is created
    float stepAtLoad;
    float restoredStep;  // the captured step times the captured scale
};

class CapturedStartTest : public CameraRigTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        startFixedStep = GetParam().stepAtLoad;
        startTimeScale = GetParam().scaleAtLoad;
        CameraRigTest::SetUp();
        frames(1);
    }
};

TEST_P(CapturedStartTest, SlowMotionScalesThePhysicsStepItFoundAtTheStartAndGoesBackToIt) {
    const StartCase start = GetParam();
    attacker().hit(PlayerAttackState::BaseAttack);
    EXPECT_FLOAT_EQ(time().timeScale(), 0.25f);
    EXPECT_NEAR(time().fixedDeltaTime(), start.stepAtLoad * 0.25f, 1e-7f);
    frames(6);
    EXPECT_FLOAT_EQ(time().timeScale(), start.scaleAtLoad);
    EXPECT_NEAR(time().fixedDeltaTime(), start.restoredStep, 1e-7f);
}

INSTANTIATE_TEST_SUITE_P(Starts, CapturedStartTest,
                         ::testing::Values(StartCase{1.f, 0.02f, 0.02f}, StartCase{1.f, 0.01f, 0.01f},
                                           StartCase{0.5f, 0.02f, 0.01f}));

struct TypeCase {
    const char* type1;  // toggle states as the UI sends them
    const char* type2;
    PlayerAttackState state;
    float slowScale;  // 1: not slowed
    float seconds;    // real time the physics step stays slowed
};

class SlowMotionTypeTest : public SlowMotionTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SlowMotionTypeTest, TheEnabledTypeDecidesWhichHitsSlowTheGame) {
    const TypeCase c = GetParam();
    ASSERT_TRUE(effects().invokeOperation("EnableSowMo1", c.type1));
    ASSERT_TRUE(effects().invokeOperation("EnableSowMo2", c.type2));
    attacker().hit(c.state);
    const float shake = c.state == PlayerAttackState::RageAttack ? 3.f : 1.f;
    EXPECT_FLOAT_EQ(trackerCamera().noiseAmplitudeGain, shake);  // every hit shakes
    expectTime(c.slowScale, 0.02f * c.slowScale);
    if (c.slowScale < 1.f) {
        framesFor(c.seconds - 2.f * kFrame);
        EXPECT_NEAR(time().fixedDeltaTime(), 0.02f * c.slowScale, 1e-6f);
        frames(3);
    } else {
        frames(1);
    }
    expectTime(1.f, 0.02f);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(
    Types, SlowMotionTypeTest,
    ::testing::Values(TypeCase{"true", "false", PlayerAttackState::RageAttack, 0.25f, 0.05f},
                      TypeCase{"true", "true", PlayerAttackState::AutoAttack, 0.25f, 0.05f},
                      TypeCase{"false", "true", PlayerAttackState::BaseAttack, 0.5f, 0.3f},
                      TypeCase{"false", "true", PlayerAttackState::RageAttack, 1.f, 0.f},
                      TypeCase{"false", "true", PlayerAttackState::AutoAttack, 1.f, 0.f},
                      TypeCase{"false", "false", PlayerAttackState::BaseAttack, 1.f, 0.f}));

TEST_F(SlowMotionTest, SlowMotionStretchesTheKickButNotTheShake) {
    ASSERT_TRUE(effects().invokeOperation("EnableSowMo1", "false"));
    ASSERT_TRUE(effects().invokeOperation("EnableSowMo2", "true"));  // half speed for 0.3 s
    attacker().hit(PlayerAttackState::BaseAttack);
    frames(7);  // 0.117 s of real time, 0.058 s of game time
    EXPECT_FLOAT_EQ(trackerCamera().noiseAmplitudeGain, 0.f);
    EXPECT_GT(kick().y, 1e-3f);
    frames(4);
    EXPECT_NEAR(kick().y, 0.f, 1e-5f);
}

TEST_F(SlowMotionTest, DisabledHitFeedbackIgnoresHitsUntilEnabledAgain) {
    effects().setEnabled(false);
    attacker().hit(PlayerAttackState::BaseAttack);
    expectTime(1.f, 0.02f);
    EXPECT_FLOAT_EQ(trackerCamera().noiseAmplitudeGain, 0.f);
    effects().setEnabled(true);
    attacker().hit(PlayerAttackState::BaseAttack);
    expectTime(0.25f, 0.005f);
}

TEST_F(SlowMotionTest, HitFeedbackRemovedMidSlowMotionLeavesTheGameAtNormalSpeed) {
    attacker().hit(PlayerAttackState::BaseAttack);
    frames(1);
    effects().destroy();
    frames(1);
    expectTime(1.f, 0.02f);
    frames(5);
    expectTime(1.f, 0.02f);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

}  // namespace
}  // namespace game_camera_test

// The hit shake: the tracker camera's noise for _duration of real time after the latest hit,
// three times as strong for rage attacks.
#include "tests/game_camera/camera_rig_fixture.h"

namespace game_camera_test {
namespace {

using bw::PlayerAttackState;

// Gains that differ from each other and from 1, so a swapped or unscaled gain shows.
constexpr float kAmplitude = 0.6f;
constexpr float kFrequency = 2.f;

class ShakeTest : public CameraRigTest {
protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        setField(shaking(), "_amplitudeGain", kAmplitude);
        setField(shaking(), "_frequencyGain", kFrequency);
        frames(1);
    }
    void expectNoise(float amplitude, float frequency) {
        EXPECT_FLOAT_EQ(trackerCamera().noiseAmplitudeGain, amplitude);
        EXPECT_FLOAT_EQ(trackerCamera().noiseFrequencyGain, frequency);
    }
};

TEST_F(ShakeTest, AShakeLastsItsDurationOfRealTimeAtAnyTimeScale) {
    for (float scale : {1.f, 0.25f, 0.f}) {
        SCOPED_TRACE(scale);
        time().setTimeScale(scale);
        shaking().StartShaking(PlayerAttackState::BaseAttack);
        expectNoise(kAmplitude, kFrequency);
        frames(5);  // 0.083 s
        expectNoise(kAmplitude, kFrequency);
        frames(2);  // 0.117 s
        expectNoise(0.f, 0.f);
    }
}

TEST_F(ShakeTest, OnlyRageAttacksShakeThreeTimesAsHard) {
    for (auto state : {PlayerAttackState::RageAttack, PlayerAttackState::BaseAttack, PlayerAttackState::AutoAttack,
                       PlayerAttackState::SpellThrow, PlayerAttackState::None}) {
        SCOPED_TRACE(static_cast<int>(state));
        shaking().StartShaking(state);
        const float multiplier = state == PlayerAttackState::RageAttack ? 3.f : 1.f;
        expectNoise(kAmplitude * multiplier, kFrequency);
        frames(8);
        expectNoise(0.f, 0.f);
    }
}

TEST_F(ShakeTest, AHitDuringAShakeRestartsItWithItsOwnStrength) {
    shaking().StartShaking(PlayerAttackState::RageAttack);
    frames(3);  // 0.05 s
    expectNoise(3.f * kAmplitude, kFrequency);
    shaking().StartShaking(PlayerAttackState::BaseAttack);
    expectNoise(kAmplitude, kFrequency);  // back from 3x at once
    frames(5);  // 0.133 s after the first hit, 0.083 s after the second
    expectNoise(kAmplitude, kFrequency);
    frames(2);
    expectNoise(0.f, 0.f);
}

}  // namespace
}  // namespace game_camera_test

/*
 * Runs one sequence at a time that sets the camera's noise and zeroes it after a wait.
 */
#include "game/camera/camera_shaking.h"

namespace bw {

BW_REGISTER_COMPONENT(CameraShaking);

void CameraShaking::StartShaking(PlayerAttackState attackState) {
    // Left running, the older sequence would zero the noise in the middle of the new shake.
    _waitEndShakingCamera.stop();
    const float multiplier = attackState == PlayerAttackState::RageAttack ? kRageMultiplier : 1.f;
    _waitEndShakingCamera = startSequence(Shake(_amplitudeGain * multiplier));
}

eng::Sequence CameraShaking::Shake(float amplitudeGain) {
    _virtualCamera->setNoise(amplitudeGain, _frequencyGain);
    co_await eng::wait::realSeconds(_duration);
    _virtualCamera->setNoise(0.f, 0.f);
}

}  // namespace bw

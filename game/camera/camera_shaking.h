#pragma once
// Shakes a virtual camera for a short burst of real time on every blade hit, three times as hard
// for rage attacks. The wait is in real time so slow motion never lengthens a shake, and a shake
// still ends while the game is paused.
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/camera/attack_events.h"

namespace bw {

class CameraShaking : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_virtualCamera", &CameraShaking::_virtualCamera);
        f.field("_duration", &CameraShaking::_duration);
        f.field("_amplitudeGain", &CameraShaking::_amplitudeGain);
        f.field("_frequencyGain", &CameraShaking::_frequencyGain);
    }

    static constexpr float kRageMultiplier = 3.f;

    // A shake in progress is cut short and the new one starts at once, so the noise ends
    // _duration after the latest hit.
    void StartShaking(PlayerAttackState attackState);

private:
    eng::Sequence Shake(float amplitudeGain);

    // The noise gains live on the virtual camera itself.
    eng::Ref<eng::VirtualCamera> _virtualCamera;
    float _duration = 0.1f;  // seconds of real time
    float _amplitudeGain = 1.f;
    float _frequencyGain = 1.f;
    eng::SequenceHandle _waitEndShakingCamera;
};

}  // namespace bw

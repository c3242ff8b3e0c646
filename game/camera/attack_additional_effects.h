#pragma once
// The feel of a blade hit: the camera shakes and the game drops to slow motion for an instant,
// recovering to normal speed over a short stretch of real time.
//
// Type 1 slows every blade hit; type 2 (used when type 1 is off) only hits of base attacks.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"
#include "game/camera/attack_events.h"
#include "game/camera/time_scale_switch.h"

namespace bw {

class CameraShaking;

class AttackAdditionalEffects : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_cameraShaking", &AttackAdditionalEffects::_cameraShaking);
        f.field("_playerAttacker", &AttackAdditionalEffects::_playerAttacker);
        f.field("_timeScale1", &AttackAdditionalEffects::_timeScale1);
        f.field("_slowMoDuration1", &AttackAdditionalEffects::_slowMoDuration1);
        f.field("_timeScale2", &AttackAdditionalEffects::_timeScale2);
        f.field("_slowMoDuration2", &AttackAdditionalEffects::_slowMoDuration2);
        f.field("_enableSlowMoType1", &AttackAdditionalEffects::_enableSlowMoType1);
        f.field("_enableSlowMoType2", &AttackAdditionalEffects::_enableSlowMoType2);
        f.operation("EnableSowMo1", &AttackAdditionalEffects::EnableSowMo1);
        f.operation("EnableSowMo2", &AttackAdditionalEffects::EnableSowMo2);
    }

    // Captures the time scale and physics step that slow motion goes back to.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    // A slow motion cut off by the end of this component puts the game back to normal speed.
    void onDestroy() override;

    // The blade struck an enemy: shake, then slow motion by the enabled type.
    void OnAttacked(PlayerAttackState attackState);
    // Bound to UI toggles; the argument is the toggle's on state.
    void EnableSowMo1(bool isOn) { _enableSlowMoType1 = isOn; }
    void EnableSowMo2(bool isOn) { _enableSlowMoType2 = isOn; }

private:
    void StartSlowMo(float timeScale);
    eng::Sequence WaitEndingSlowMo(float timeScale, eng::Wait delay);

    eng::Ref<CameraShaking> _cameraShaking;
    TimeScaleSwitch _slowMo;
    eng::Ref<IAttackEvents> _playerAttacker;
    float _timeScale1 = 0.25f;
    float _slowMoDuration1 = 0.05f;  // seconds of real time
    float _timeScale2 = 0.5f;
    float _slowMoDuration2 = 0.3f;  // seconds of real time
    eng::Wait _delay;
    eng::SequenceHandle _waitEndingSlowMo;
    eng::Tween _tween;
    bool _enableSlowMoType1 = true;
    bool _enableSlowMoType2 = false;
    bool _slowMoStarted = false;
    bool _slowed = false;  // between Activate and Deactivate
};

}  // namespace bw

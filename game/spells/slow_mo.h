#pragma once
// The global slow motion: sets the game's time scale and scales the physics step with it, so
// physics keeps its number of steps per real second while slowed. Switching off (or disabling
// the component) restores the time scale found at creation and the step found then.
#include "engine/core/component.h"
#include "engine/reflect/fields.h"
#include "game/camera/time_scale_switch.h"

namespace bw {

class SlowMo : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_targetTimeScale", &SlowMo::_targetTimeScale);
        f.field("_duration", &SlowMo::_duration);
        f.operation("Activate", static_cast<void (SlowMo::*)()>(&SlowMo::Activate));
        f.operation("Deactivate", &SlowMo::Deactivate);
    }

    void onCreate() override;
    void onDisable() override;

    void Activate();
    void Activate(float targetTimeScale);
    void Deactivate();

    float CurrentTimeScale() const { return _currentTimeScale; }
    float StartTimeScale() const { return _switch.StartTimeScale(); }
    float StartFixedDeltaTime() const { return _switch.StartFixedDeltaTime(); }

private:
    void SetTimeScale(float scale);

    float _targetTimeScale = 0.2f;  // 0..1
    float _duration = 0.f;          // seconds; kept for the scenes
    float _currentTimeScale = 1.f;
    TimeScaleSwitch _switch;        // the scale and step captured at creation
};

}  // namespace bw

/*
 * Scales the physics step from the captured value, not the current one, so repeated switches do
 * not compound: 0.02 captured with target 0.5 gives 0.01 each time.
 */
#include "game/camera/time_scale_switch.h"

#include "engine/core/time.h"

namespace bw {

void TimeScaleSwitch::Capture(const eng::Time& time) {
    _startTimeScale = time.timeScale();
    _startFixedDeltaTime = time.fixedDeltaTime();
}

void TimeScaleSwitch::Activate(eng::Time& time, float targetTimeScale) const {
    time.setTimeScale(targetTimeScale);
    time.setFixedDeltaTime(_startFixedDeltaTime * targetTimeScale);
}

void TimeScaleSwitch::Deactivate(eng::Time& time) const { Activate(time, _startTimeScale); }

}  // namespace bw

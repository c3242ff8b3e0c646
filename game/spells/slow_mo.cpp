/*
 * Every switch, on or off, passes through SetTimeScale, which keeps _currentTimeScale equal to the
 * scale last requested.
 */
#include "game/spells/slow_mo.h"

#include "engine/core/time.h"

namespace bw {

BW_REGISTER_COMPONENT(SlowMo);

void SlowMo::onCreate() {
    // Has to run before the first switch, since Deactivate restores what is captured here.
    _switch.Capture(time());
    _currentTimeScale = time().timeScale();
}

void SlowMo::onDisable() { Deactivate(); }

void SlowMo::Activate() { SetTimeScale(_targetTimeScale); }

void SlowMo::Activate(float targetTimeScale) { SetTimeScale(targetTimeScale); }

void SlowMo::Deactivate() { SetTimeScale(_switch.StartTimeScale()); }

void SlowMo::SetTimeScale(float scale) {
    _switch.Activate(time(), scale);
    _currentTimeScale = scale;
}

}  // namespace bw

/*
 * Measures the time between wave starts and sends it to analytics.
 */
#include "game/waves/waves_observer.h"

#include "engine/core/time.h"
#include "game/analytics/analytic_manager.h"
#include "game/core/required.h"
#include "game/waves/waves_generator.h"

namespace bw {

BW_REGISTER_COMPONENT(WavesObserver);

void WavesObserver::onEnable() {
    Required(*this, _wavesGenerator, "_wavesGenerator").NextWaveStarted.add(this, &WavesObserver::WaveComplete);
}

// Tolerates a generator that is already gone, as there is then nothing to unsubscribe from.
void WavesObserver::onDisable() {
    if (WavesGenerator* generator = _wavesGenerator.get())
        generator->NextWaveStarted.remove(this, &WavesObserver::WaveComplete);
}

void WavesObserver::onUpdate() { _waveTimer += time().deltaTime(); }

// Gets the index of the wave now starting: the call with 1 sends the time since wave 0 started.
void WavesObserver::WaveComplete(int waveNumber) {
    Required(*this, _analyticManager, "_analyticManager").SendEventOnWaveComplete(waveNumber, _waveTimer);
    _waveTimer = 0.f;
}

}  // namespace bw

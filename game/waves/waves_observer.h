#pragma once
// Reports to analytics, at each wave start, the scaled time since the wave before it started
// (for the first wave, since the observer began), under the index of the wave being started.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace bw {

class AnalyticManager;
class WavesGenerator;

class WavesObserver : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_analyticManager", &WavesObserver::_analyticManager);
        f.field("_wavesGenerator", &WavesObserver::_wavesGenerator);
    }

    // A missing generator is a configuration error (eng::NullReferenceError).
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    float WaveTime() const { return _waveTimer; }

private:
    // A missing analytics manager is a configuration error (eng::NullReferenceError).
    void WaveComplete(int waveNumber);

    eng::Ref<AnalyticManager> _analyticManager;
    eng::Ref<WavesGenerator> _wavesGenerator;
    float _waveTimer = 0.f;  // seconds of scaled time
};

}  // namespace bw

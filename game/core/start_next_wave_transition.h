#pragma once
// Fires when a wave is destroyed and another is left to come; after the last wave it leaves the
// flag as it is.
#include "game/core/event_transition.h"
#include "game/waves/waves_generator.h"

namespace bw {

class StartNextWaveTransition : public EventTransition<&WavesGenerator::WaveDestroyed, "_wavesGenerator"> {
private:
    void OnEvent(int index) override;
};

}  // namespace bw

#pragma once
// Fires when the wave just destroyed was the last: each destroyed wave sets the flag to the
// generator's answer.
#include "game/core/event_transition.h"
#include "game/waves/waves_generator.h"

namespace bw {

class FinishTransition : public EventTransition<&WavesGenerator::WaveDestroyed, "_wavesGenerator"> {
private:
    void OnEvent(int index) override;
};

}  // namespace bw

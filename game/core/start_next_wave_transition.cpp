/*
 * Ignores the event's index and asks the generator itself whether this was the last wave.
 */
#include "game/core/start_next_wave_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(StartNextWaveTransition);

void StartNextWaveTransition::OnEvent(int) {
    if (!Watched().IsLastWave()) NeedTransite = true;
}

}  // namespace bw

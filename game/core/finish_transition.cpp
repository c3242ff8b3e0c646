/*
 * The wave index is ignored; the generator alone decides the flag.
 */
#include "game/core/finish_transition.h"

namespace bw {

BW_REGISTER_COMPONENT(FinishTransition);

void FinishTransition::OnEvent(int) { NeedTransite = Watched().IsLastWave(); }

}  // namespace bw

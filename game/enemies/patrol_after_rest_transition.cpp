#include "game/enemies/patrol_after_rest_transition.h"

#include "engine/core/time.h"

namespace bw {

BW_REGISTER_COMPONENT(PatrolAfterRestTransition);

void PatrolAfterRestTransition::onUpdate() {
    // With a delay of 2 and 0.5 s frames, five frames count to 2.5 and the sixth fires.
    if (_delayTime >= _elapsedTime) {
        _elapsedTime += time().deltaTime();
    } else {
        NeedTransite = true;
        _elapsedTime = 0.f;
    }
}

}  // namespace bw

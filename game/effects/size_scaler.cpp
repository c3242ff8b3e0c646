/*
 * Plays a two-part scale sequence on request, growing past the target and then settling on it.
 */
#include "game/effects/size_scaler.h"

#include "engine/core/world.h"
#include "engine/tween/tween_kinds.h"

namespace bw {

BW_REGISTER_COMPONENT(SizeScaler);

void SizeScaler::DoTargetSize() {
    _pop.kill();
    // Read before the scale is shrunk below, otherwise the target would be the start size.
    _targetSize = transform().localScale();
    transform().setLocalScale(glm::vec3(kStartSize));
    _pop = eng::tween::sequence(world());
    _pop.append(eng::tween::scaleTo(object(), _targetSize * kOvershoot, kGrowTime).setEase(eng::Ease::Linear))
        .append(eng::tween::scaleTo(object(), _targetSize, kSettleTime).setEase(eng::Ease::Linear))
        .setTarget(&object());
}

}  // namespace bw

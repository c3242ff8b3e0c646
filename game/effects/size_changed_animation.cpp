/*
 * Starts one looping scale tween and leaves it running.
 */
#include "game/effects/size_changed_animation.h"

#include "engine/render/billboard.h"
#include "engine/tween/tween_kinds.h"

namespace bw {

BW_REGISTER_COMPONENT(SizeChangedAnimation);

void SizeChangedAnimation::onStart() {
    // The x scale is read once here: 2 pulses between 2 and 2.14.
    eng::tween::scaleTo(object(), transform().localScale().x * kPulseScale, kHalfPeriod)
        .setEase(eng::Ease::Linear)
        .setLoops(-1, eng::LoopType::Yoyo);
}

}  // namespace bw

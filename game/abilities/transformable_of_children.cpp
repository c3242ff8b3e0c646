/*
 * Scales a ring's children by tweens and turns their holder by a per-frame sequence.
 */
#include "game/abilities/transformable_of_children.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/tween/tween_kinds.h"

namespace bw {

void TransformableOfChildren::ReduceScale() { ScaleChildren(_minScaleValue, _durationReduceScaling); }

void TransformableOfChildren::ScaleChildren(float scale, float duration) {
    for (const auto& child : object().children()) eng::tween::scaleTo(*child, scale, duration);
}

void TransformableOfChildren::Rotate() { startSequence(Rotation()); }

eng::Sequence TransformableOfChildren::Rotation() {
    while (_elapsedTime < _durationRotation) {
        const float dt = time().deltaTime();
        // Time is added before the turn, so the last frame turns in full and may pass
        // _durationRotation slightly.
        _elapsedTime += dt;
        // With the default 90 degrees and speed 1, a 0.02 second frame turns 1.8 degrees.
        transform().setLocalRotation(transform().localRotation() * eng::fromEuler(_rotation * _speedRotation * dt));
        co_await eng::wait::nextFrame();
    }
    // Without this reset the next Rotate would end at once.
    _elapsedTime = 0.f;
}

}  // namespace bw

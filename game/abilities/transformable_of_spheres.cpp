/*
 * Grows the spheres one after another, sets each swinging up and down, and switches their trails
 * in the same order. Children and _trailRenderers are both addressed by index, so their order must
 * agree; CheckContent verifies the counts and that each trail is set.
 */
#include "game/abilities/transformable_of_spheres.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween_kinds.h"

namespace bw {

BW_REGISTER_COMPONENT(TransformableOfSpheres);

// Remembers the height at creation; Swing measures from it, so moving the holder later does not
// shift the swing.
void TransformableOfSpheres::onCreate() { _startPosition = transform().position(); }

void TransformableOfSpheres::IncreaseScales() { startSequence(IncreaseScalesInTurn()); }

eng::Sequence TransformableOfSpheres::IncreaseScalesInTurn() {
    for (int i = 0; i < kSphereCount; ++i) {
        // The wait equals one growth, so each sphere starts as the one before finishes: with 0.5
        // seconds they start at 0, 0.5 and 1.
        if (i > 0) co_await eng::wait::seconds(_durationIncreaseScaling);
        eng::Object* sphere = object().child(static_cast<size_t>(i));
        // A missing child is skipped, but its wait has already passed, so the others keep their
        // timing.
        if (!sphere) continue;
        eng::tween::scaleTo(*sphere, _maxScaleValue, _durationIncreaseScaling);
        Swing(*sphere);
    }
}

void TransformableOfSpheres::Swing(eng::Object& sphere) {
    // Goes to the top, then to the bottom; Yoyo plays every second loop backwards, which avoids a
    // jump between loops.
    eng::tween::sequence(world())
        .append(eng::tween::moveY(sphere, _startPosition.y + kSwingHeight, kSwingDuration).setEase(eng::Ease::Linear))
        .append(eng::tween::moveY(sphere, _startPosition.y - kSwingHeight, kSwingDuration).setEase(eng::Ease::Linear))
        .setLoops(kSwingLoops, eng::LoopType::Yoyo)
        .setTarget(&sphere);
}

eng::Sequence TransformableOfSpheres::SwitchTrails(bool on) {
    co_await eng::wait::seconds(kTrailsDelay);
    for (size_t i = 0; i < static_cast<size_t>(kSphereCount); ++i) {
        // Uses the same step as the growth, after one initial delay, so trails follow each other
        // at the spheres' pace.
        if (i > 0) co_await eng::wait::seconds(_durationIncreaseScaling);
        // A list shorter than the sphere count ends the sequence early instead of being read past
        // its end.
        if (i >= _trailRenderers.size()) break;
        if (eng::TrailRenderer* trail = _trailRenderers[i].get()) trail->setEmitting(on);
    }
}

void TransformableOfSpheres::CheckContent(eng::ContentCheck& check) const {
    if (object().childCount() < static_cast<size_t>(kSphereCount)) check.error("needs its three spheres as its first children");
    if (_trailRenderers.size() != static_cast<size_t>(kSphereCount)) check.error("_trailRenderers needs one trail per sphere");
    for (size_t i = 0; i < _trailRenderers.size(); ++i)
        if (!_trailRenderers[i]) check.error("_trailRenderers[" + std::to_string(i) + "] is not set");
}

}  // namespace bw

#pragma once
// The three spheres that circle the hero when his spells grow stronger (its children 0 to 2,
// each with a trail): they grow one after another, bob up and down, leave trails while the
// holder turns, and shrink back (driven by EffectShperes).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/abilities/transformable_of_children.h"

namespace eng {
class ContentCheck;
class TrailRenderer;
}  // namespace eng

namespace bw {

class TransformableOfSpheres : public TransformableOfChildren {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_rotation", &TransformableOfSpheres::_rotation);
        f.field("_speedRotation", &TransformableOfSpheres::_speedRotation);
        f.field("_trailRenderers", &TransformableOfSpheres::_trailRenderers);
        f.field("_durationIncreaseScaling", &TransformableOfSpheres::_durationIncreaseScaling, eng::atLeast(0));
        f.field("_durationReduceScaling", &TransformableOfSpheres::_durationReduceScaling, eng::atLeast(0));
        f.field("_minScaleValue", &TransformableOfSpheres::_minScaleValue);
        f.field("_maxScaleValue", &TransformableOfSpheres::_maxScaleValue);
        f.field("_durationRotation", &TransformableOfSpheres::_durationRotation, eng::atLeast(0));
        f.operation("IncreaseScales", &TransformableOfSpheres::IncreaseScales);
        f.operation("EnableTrails", &TransformableOfSpheres::EnableTrails);
        f.operation("DisableTrails", &TransformableOfSpheres::DisableTrails);
        f.operation("ReduceScale", &TransformableOfSpheres::ReduceScale);
        f.operation("Rotate", &TransformableOfSpheres::Rotate);
        f.check(&TransformableOfSpheres::CheckContent);
    }

    static constexpr int kSphereCount = 3;
    static constexpr float kSwingHeight = 0.4f;     // units above and below the start height
    static constexpr float kSwingDuration = 1.5f;   // seconds each way
    static constexpr int kSwingLoops = 6;
    static constexpr float kTrailsDelay = 0.2f;     // seconds before the first trail switches

    TransformableOfSpheres()
        : TransformableOfChildren({.maxScale = 0.4f, .increaseDuration = 0.5f, .reduceDuration = 1.f, .rotationDuration = 5.f}) {}

    // Records where the holder stands: the spheres bob about its height.
    void onCreate() override;

    // Spheres 0, 1 and 2 in turn, _durationIncreaseScaling apart: each grows to _maxScaleValue
    // over _durationIncreaseScaling and starts to bob.
    void IncreaseScales();
    // After 0.2 s the trails of spheres 0, 1 and 2 start (or stop) emitting in turn,
    // _durationIncreaseScaling apart.
    void EnableTrails() { startSequence(SwitchTrails(true)); }
    void DisableTrails() { startSequence(SwitchTrails(false)); }

    void CheckContent(eng::ContentCheck& check) const;

private:
    eng::Sequence IncreaseScalesInTurn();
    eng::Sequence SwitchTrails(bool on);
    // Up to 0.4 above the start height and down to 0.4 below, 1.5 s each, six times, forward
    // and backward in turn.
    void Swing(eng::Object& sphere);

    std::vector<eng::Ref<eng::TrailRenderer>> _trailRenderers;
    glm::vec3 _startPosition{0.f};
};

}  // namespace bw

#pragma once
// The hero's sword gaining a new blade. Switch() shows the new mesh at once, plays the burst,
// and squeezes the blade: to the min scale at once, to the max scale 0.4 s later, back to its
// own scale 0.2 s after that (each axis over its duration; a tween longer than its interval
// overlaps the next). Each call replays all of it; earlier tweens are left to run.
//
// It also switches whenever the component is enabled, so it is placed disabled and the ability
// effects call Switch().
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class ContentCheck;
class MeshRenderer;
class ParticleSystem;
}  // namespace eng

namespace bw {

class SwordsSwitcher : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_targetSwordMesh", &SwordsSwitcher::_targetSwordMesh);
        f.field("_particleSystem", &SwordsSwitcher::_particleSystem);
        f.field("_minValueX", &SwordsSwitcher::_minValueX);
        f.field("_minValueY", &SwordsSwitcher::_minValueY);
        f.field("_minValueZ", &SwordsSwitcher::_minValueZ);
        f.field("_maxValueX", &SwordsSwitcher::_maxValueX);
        f.field("_maxValueY", &SwordsSwitcher::_maxValueY);
        f.field("_maxValueZ", &SwordsSwitcher::_maxValueZ);
        f.field("_durationOfScalingToMinValue", &SwordsSwitcher::_durationOfScalingToMinValue, eng::atLeast(0));
        f.field("_durationOfScalingToMaxValue", &SwordsSwitcher::_durationOfScalingToMaxValue, eng::atLeast(0));
        f.field("_durationOfScalingToStartValue", &SwordsSwitcher::_durationOfScalingToStartValue, eng::atLeast(0));
        f.field("_durationFirstInterval", &SwordsSwitcher::_durationFirstInterval, eng::atLeast(0));
        f.field("_durationSecondInterval", &SwordsSwitcher::_durationSecondInterval, eng::atLeast(0));
        f.field("_durationThirdInterval", &SwordsSwitcher::_durationThirdInterval, eng::atLeast(0));
        f.operation("Switch", &SwordsSwitcher::Switch);
        f.check(&SwordsSwitcher::CheckContent);
    }

    // Finds the mesh holder on this object and records the local scale to come back to.
    void onCreate() override;
    void onEnable() override { Switch(); }

    // A missing mesh holder or burst is a null-reference error (the mesh is changed before the
    // burst is looked at).
    void Switch();
    // Three tweens together: local scale x, y and z, each over `duration`.
    void Scale(float valueX, float valueY, float valueZ, float duration);

    void CheckContent(eng::ContentCheck& check) const;

private:
    std::string _targetSwordMesh;  // a mesh name, as a mesh renderer names its mesh
    eng::Ref<eng::ParticleSystem> _particleSystem;
    float _minValueX = 1.f;
    float _minValueY = 1.f;
    float _minValueZ = 1.f;
    float _maxValueX = 1.f;
    float _maxValueY = 1.f;
    float _maxValueZ = 1.f;
    float _durationOfScalingToMinValue = 0.2f;
    float _durationOfScalingToMaxValue = 0.2f;
    float _durationOfScalingToStartValue = 0.2f;
    eng::Ref<eng::MeshRenderer> _meshFilter;
    float _startValueX = 1.f;
    float _startValueY = 1.f;
    float _startValueZ = 1.f;
    float _durationFirstInterval = 0.4f;
    float _durationSecondInterval = 0.2f;
    float _durationThirdInterval = 0.2f;
};

}  // namespace bw

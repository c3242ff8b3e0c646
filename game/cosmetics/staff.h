#pragma once
// The staff the hero gains: each time the component is enabled it grows, axis by axis, to
// _maxValueScale* over _durationIncreaseComponent, then shrinks to _minValueScale* over
// _durationDecreaseComponent, and its burst plays 0.2 s after the start. The component is placed
// disabled; the ability effects enable it. Scaled time throughout.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class ContentCheck;
class ParticleSystem;
}  // namespace eng

namespace bw {

class Staff : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_particleSystem", &Staff::_particleSystem);
        f.field("_durationDecreaseComponent", &Staff::_durationDecreaseComponent, eng::atLeast(0));
        f.field("_durationIncreaseComponent", &Staff::_durationIncreaseComponent, eng::atLeast(0));
        f.field("_maxValueScaleX", &Staff::_maxValueScaleX);
        f.field("_maxValueScaleY", &Staff::_maxValueScaleY);
        f.field("_maxValueScaleZ", &Staff::_maxValueScaleZ);
        f.field("_minValueScaleX", &Staff::_minValueScaleX);
        f.field("_minValueScaleY", &Staff::_minValueScaleY);
        f.field("_minValueScaleZ", &Staff::_minValueScaleZ);
        f.check(&Staff::CheckContent);
    }

    static constexpr float kParticleDelay = 0.2f;  // seconds from the start of the pop

    void onEnable() override { PlayEffect(); }

    void CheckContent(eng::ContentCheck& check) const;

private:
    void PlayEffect();
    void Scaling();

    eng::Ref<eng::ParticleSystem> _particleSystem;
    float _durationDecreaseComponent = 0.1f;
    float _durationIncreaseComponent = 0.2f;
    float _maxValueScaleX = 2.5f;
    float _maxValueScaleY = 2.5f;
    float _maxValueScaleZ = 2.5f;
    float _minValueScaleX = 1.f;
    float _minValueScaleY = 1.f;
    float _minValueScaleZ = 1.f;
};

}  // namespace bw

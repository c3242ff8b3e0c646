#pragma once
// A boot the hero gains: each time the component is enabled the boot pops (up to _maxValueScale
// over _durationIncreaseComponent, then down to _minValueScale over _durationDecreaseComponent,
// uniformly) and 0.2 s after the start its burst plays. The component is placed disabled; the
// ability effects enable it. Scaled time throughout.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/tween/tween.h"

namespace eng {
class ContentCheck;
class ParticleSystem;
}  // namespace eng

namespace bw {

class Boots : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_particleSystem", &Boots::_particleSystem);
        f.field("_durationDecreaseComponent", &Boots::_durationDecreaseComponent, eng::atLeast(0));
        f.field("_durationIncreaseComponent", &Boots::_durationIncreaseComponent, eng::atLeast(0));
        f.field("_maxValueScale", &Boots::_maxValueScale);
        f.field("_minValueScale", &Boots::_minValueScale);
        f.check(&Boots::CheckContent);
    }

    static constexpr float kParticleDelay = 0.2f;  // seconds from the start of the pop

    void onEnable() override { PlayEffect(); }

    void CheckContent(eng::ContentCheck& check) const;

private:
    // The pop now, the burst after kParticleDelay; a missing burst is a null-reference error
    // after the pop has started.
    void PlayEffect();
    void Scaling();

    eng::Ref<eng::ParticleSystem> _particleSystem;
    float _durationDecreaseComponent = 0.1f;
    float _durationIncreaseComponent = 0.2f;
    float _maxValueScale = 2.5f;
    float _minValueScale = 1.f;
};

}  // namespace bw

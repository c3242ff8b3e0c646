#pragma once
// The spheres' show: each time the component is enabled the spheres grow in turn with their
// trails and the ring turns; _intervalBetweenRotateAndParticle later the black-hole, nova and
// tornado bursts play, the trails stop 0.25 s after that, and _intervalBetweenParticleAndReduce
// later the spheres shrink. Every enabling starts its own run (scaled time), and the runs go on
// while the component is disabled again, which is how the selector's flicker layers them.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"

namespace eng {
class ContentCheck;
class ParticleSystem;
}  // namespace eng

namespace bw {

class TransformableOfSpheres;

class EffectShperes : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_particleBlackHole", &EffectShperes::_particleBlackHole);
        f.field("_particleNovaBomb", &EffectShperes::_particleNovaBomb);
        f.field("_particleTornado", &EffectShperes::_particleTornado);
        f.field("_transformableOfSpheres", &EffectShperes::_transformableOfSpheres);
        f.field("_intervalBetweenRotateAndParticle", &EffectShperes::_intervalBetweenRotateAndParticle, eng::atLeast(0));
        f.field("_intervalBetweenParticleAndReduce", &EffectShperes::_intervalBetweenParticleAndReduce, eng::atLeast(0));
        f.check(&EffectShperes::CheckContent);
    }

    static constexpr float kTrailsAfterParticles = 0.25f;  // seconds

    void onEnable() override { startSequence(PlayEffect()); }

    void CheckContent(eng::ContentCheck& check) const;

private:
    eng::Sequence PlayEffect();

    eng::Ref<eng::ParticleSystem> _particleBlackHole;
    eng::Ref<eng::ParticleSystem> _particleNovaBomb;
    eng::Ref<eng::ParticleSystem> _particleTornado;
    eng::Ref<TransformableOfSpheres> _transformableOfSpheres;
    float _intervalBetweenRotateAndParticle = 0.75f;
    float _intervalBetweenParticleAndReduce = 0.75f;
};

}  // namespace bw

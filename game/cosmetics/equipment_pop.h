#pragma once
// The pops the equipment pieces share, as tweens on the piece's own local scale, and the pieces'
// common parts: how long a pop grows and settles, and the burst the worn pieces play with it.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/render/particle_system.h"  // complete for the burst field's codec

namespace eng {
class ContentCheck;
class Object;
}  // namespace eng

namespace bw {

// Uniform scale to `up` over upDuration, then to `down` over downDuration.
void PopUniformly(eng::Object& piece, float up, float upDuration, float down, float downDuration);
// Plays `particles` `delay` seconds of scaled time from now, unless it or `owner` is gone by then.
void PlayDelayed(const eng::Component& owner, eng::ParticleSystem& particles, float delay);

// A piece that pops (Scaling) each time the component is enabled: up over
// _durationIncreaseComponent, then down over _durationDecreaseComponent, scaled time.
class EquipmentPiece : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_durationDecreaseComponent", &EquipmentPiece::_durationDecreaseComponent, eng::atLeast(0));
        f.field("_durationIncreaseComponent", &EquipmentPiece::_durationIncreaseComponent, eng::atLeast(0));
    }

    void onEnable() override { Scaling(); }

    virtual void Scaling() = 0;

protected:
    float _durationDecreaseComponent = 0.1f;
    float _durationIncreaseComponent = 0.2f;
};

// A piece that also plays its burst kParticleDelay after each pop starts. It is placed disabled;
// the ability effects enable it.
class BurstingEquipmentPiece : public EquipmentPiece {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_particleSystem", &BurstingEquipmentPiece::_particleSystem);
        EquipmentPiece::declareFields(f);
        f.check(&BurstingEquipmentPiece::CheckContent);
    }

    static constexpr float kParticleDelay = 0.2f;  // seconds from the start of the pop

    void onEnable() override { PlayEffect(); }

    void CheckContent(eng::ContentCheck& check) const;

protected:
    // The pop now, the burst after kParticleDelay; a missing burst is a null-reference error
    // after the pop has started.
    void PlayEffect();

    eng::Ref<eng::ParticleSystem> _particleSystem;
};

}  // namespace bw

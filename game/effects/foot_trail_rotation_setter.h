#pragma once
// Turns footprint particles with the character: every frame each trail's start rotation is set
// to the object's heading (its yaw). Particle start rotations are in degrees here, the same
// unit as the heading, so it passes through unconverted.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class ParticleSystem;
}

namespace bw {

class FootTrailRotationSetter : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_footTrailsEffects", &FootTrailRotationSetter::_footTrailsEffects);
    }

    void onUpdate() override;

private:
    std::vector<eng::Ref<eng::ParticleSystem>> _footTrailsEffects;
};

}  // namespace bw

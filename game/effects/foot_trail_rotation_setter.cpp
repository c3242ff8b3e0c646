/*
 * Reads the yaw once per update and gives it to each trail still present, so they all share one
 * heading.
 */
#include "game/effects/foot_trail_rotation_setter.h"

#include "engine/render/particle_system.h"

namespace bw {

BW_REGISTER_COMPONENT(FootTrailRotationSetter);

void FootTrailRotationSetter::onUpdate() {
    const float heading = transform().eulerAngles().y;  // degrees
    for (const auto& ref : _footTrailsEffects)
        if (auto* trail = ref.get()) trail->startRotation = heading;
}

}  // namespace bw

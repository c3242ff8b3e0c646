/*
 * Applies one small turn per frame to both the offset from the centre and the rotation, which
 * keeps the distance to the centre unchanged.
 */
#include "game/effects/circle_mover_effect.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/math/math.h"

namespace bw {

BW_REGISTER_COMPONENT(CircleMoverEffect);

void CircleMoverEffect::Init(eng::Object* center) { _center = center; }

void CircleMoverEffect::onUpdate() {
    eng::Object* center = _center.get();
    if (!center) return;
    const eng::Transform& pivot = center->transform();
    const glm::vec3 axis = eng::safeNormalize(pivot.forward());
    // A rotation needs a unit axis, so a zero one skips the frame.
    if (axis == glm::vec3(0.f)) return;
    // At 90 degrees per second, a 0.02 s frame turns 1.8 degrees.
    const glm::quat turn = glm::angleAxis(glm::radians(_angularSpeed * time().deltaTime()), axis);
    const glm::vec3 c = pivot.position();
    transform().setPositionAndRotation(c + turn * (transform().position() - c), turn * transform().rotation());
}

}  // namespace bw

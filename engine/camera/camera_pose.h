#pragma once
// What a camera shows: where it stands, where it looks and how wide it sees.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/math.h"

namespace eng {

struct CameraPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;  // vertical, degrees
};

// weight 0 is a, 1 is b; clamped.
inline CameraPose blendPoses(const CameraPose& a, const CameraPose& b, float weight) {
    const float w = clamp01(weight);
    return {a.position + (b.position - a.position) * w, slerp(a.rotation, b.rotation, w),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * w};
}

// The share of a gap that a damping of `seconds` closes in dt. A damping of T closes about 99% of
// a standing gap in T seconds, never overshoots, and gives the same path at any frame rate.
// 0 seconds (or less) closes the whole gap at once.
float dampFraction(float seconds, float dt);

}  // namespace eng

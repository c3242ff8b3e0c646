#pragma once
// Small value types shared by the physics components and queries.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/reflect/codec.h"

namespace eng {

class Collider;
class Rigidbody;

// How addForce and its relatives treat their vector.
enum class ForceMode {
    Force,           // newtons, applied over the next physics step
    Impulse,         // newton-seconds, changes the velocity now by impulse / mass
    VelocityChange,  // metres per second, changes the velocity now whatever the mass
    Acceleration,    // metres per second squared, applied over the next step whatever the mass
};
BW_ENUM_NAMES(ForceMode, "Force", "Impulse", "VelocityChange", "Acceleration")

// What onCollisionEnter receives; the pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body; nullptr when it is static
    glm::vec3 point{0.f};            // a contact point, world space
    glm::vec3 normal{0.f};           // unit, from the other collider towards the receiver's
    // The other body's velocity minus the receiver's, as they were before the step that brought
    // them together (static colliders count as still): dot(relativeVelocity, normal) > 0 when
    // they were closing in.
    glm::vec3 relativeVelocity{0.f};
};

struct RaycastHit {
    Collider* collider = nullptr;    // for now: keep a Ref<Collider> to hold on to it
    Rigidbody* rigidbody = nullptr;  // the collider's body, nullptr when static
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};           // surface normal at the hit, unit, towards the ray's origin side
    float distance = 0.f;            // from the ray's origin along its (normalised) direction
};

// Bit i stands for layer i.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0u; }

}  // namespace eng

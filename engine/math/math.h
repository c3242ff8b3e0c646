#pragma once
// World conventions, fixed here once for the whole game:
//
// - Y is up, +Z is forward, +X is right, as seen on screen through a camera with identity
//   rotation looking along +Z. That makes the view left-handed: the renderer uses glm's LH
//   lookAt and perspective.
// - Rotations are glm::quat, and glm's rotation math is used as it is: glm::angleAxis with a
//   positive angle about +Y turns forward (+Z) toward right (+X), which is a positive yaw.
// - Euler angles are degrees: x = pitch, y = yaw, z = roll. They compose as qY * qX * qZ,
//   so roll is applied first, then pitch, then yaw. A positive pitch tips forward down.
// - Angle helpers speak degrees; a positive signed angle about an axis is the same sense of
//   rotation as glm::angleAxis about that axis (from forward toward right about up).
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

inline constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
inline constexpr glm::vec3 kForward{0.f, 0.f, 1.f};
inline constexpr glm::vec3 kRight{1.f, 0.f, 0.f};

// Vectors shorter than this have no usable direction.
inline constexpr float kMinDirectionLength = 1e-6f;

inline glm::vec3 safeNormalize(glm::vec3 v) {
    const float length = glm::length(v);
    return length < kMinDirectionLength ? glm::vec3(0.f) : v / length;
}

inline glm::vec2 safeNormalize(glm::vec2 v) {
    const float length = glm::length(v);
    return length < kMinDirectionLength ? glm::vec2(0.f) : v / length;
}

// ---- scalars ----

inline float clamp01(float t) { return std::clamp(t, 0.f, 1.f); }

// t is clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

// Where v lies between a and b, clamped to [0, 1]; a == b gives 0.
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.f : clamp01((v - a) / (b - a)); }

// Wraps t into [0, length); length <= 0 gives 0.
inline float repeat(float t, float length) {
    if (!(length > 0.f)) return 0.f;
    const float wrapped = t - std::floor(t / length) * length;
    return wrapped >= length || wrapped < 0.f ? 0.f : wrapped;
}

// The shortest turn from angle a to angle b, in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
    const float d = repeat(b - a, 360.f);
    return d > 180.f ? d - 360.f : d;
}

// Steps current toward target by at most maxDelta and never past it; a negative maxDelta
// moves away.
inline float moveTowards(float current, float target, float maxDelta) {
    const float d = target - current;
    if (std::fabs(d) <= maxDelta) return target;
    return current + std::copysign(maxDelta, d);
}

// Critically damped approach to target taking roughly smoothTime seconds; `velocity` is the
// caller's state between calls. Never overshoots; dt <= 0 changes nothing.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (!(dt > 0.f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Pade-style approximation of exp(-x), accurate enough for any frame step.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0.f) == (result > target)) {
        result = target;
        velocity = 0.f;
    }
    return result;
}

// ---- vectors ----

// Steps current toward target by at most maxDelta in length and never past it; a negative
// maxDelta moves away.
inline glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float distance = glm::length(d);
    if (distance <= maxDelta || distance == 0.f) return target;
    return current + d / distance * maxDelta;
}

inline glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
    if (!(dt > 0.f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 result = target + (change + temp) * decay;
    if (glm::dot(target - current, result - target) > 0.f) {
        result = target;
        velocity = glm::vec3(0.f);
    }
    return result;
}

// v without its component along normal (normal need not be unit; a zero normal gives v).
inline glm::vec3 projectOnPlane(glm::vec3 v, glm::vec3 normal) {
    const float squared = glm::dot(normal, normal);
    if (squared < kMinDirectionLength * kMinDirectionLength) return v;
    return v - normal * (glm::dot(v, normal) / squared);
}

// The component of v along onNormal (need not be unit; a zero onNormal gives zero).
inline glm::vec3 project(glm::vec3 v, glm::vec3 onNormal) {
    const float squared = glm::dot(onNormal, onNormal);
    if (squared < kMinDirectionLength * kMinDirectionLength) return glm::vec3(0.f);
    return onNormal * (glm::dot(v, onNormal) / squared);
}

inline glm::vec3 flatten(glm::vec3 v) { return {v.x, 0.f, v.z}; }

inline float horizontalDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Degrees in [0, 180]; a zero vector gives 0. atan2 keeps small angles precise where acos does not.
inline float angleBetween(glm::vec3 a, glm::vec3 b) {
    if (glm::length(a) < kMinDirectionLength || glm::length(b) < kMinDirectionLength) return 0.f;
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

// The turn about axis that takes from onto to, in degrees, in (-180, 180]: both are first
// projected onto the plane across axis. signedAngle(kForward, kRight, kUp) == +90.
// A zero axis, or from or to along the axis, gives 0.
inline float signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    const glm::vec3 n = safeNormalize(axis);
    if (n == glm::vec3(0.f)) return 0.f;
    const glm::vec3 a = projectOnPlane(from, n), b = projectOnPlane(to, n);
    if (glm::length(a) < kMinDirectionLength || glm::length(b) < kMinDirectionLength) return 0.f;
    const float degrees = glm::degrees(std::atan2(glm::dot(n, glm::cross(a, b)), glm::dot(a, b)));
    return degrees <= -180.f ? 180.f : degrees;
}

// ---- rotations ----

inline glm::vec3 rotateVector(glm::quat q, glm::vec3 v) { return q * v; }

inline glm::quat fromEuler(glm::vec3 degrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), kUp);
    const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), kRight);
    const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), kForward);
    return yaw * pitch * roll;
}

// Degrees, each in [0, 360). At straight up or down (gimbal lock) the turn about the
// vertical goes into yaw and roll is 0.
inline glm::vec3 toEuler(glm::quat q) {
    // Yaw and pitch come from where +Z ends up; roll is whatever turn about the rotated +Z is
    // left over. Near gimbal lock an imprecise yaw is then absorbed by roll, so the angles
    // still rebuild q.
    const glm::dquat dq = glm::normalize(glm::dquat(q));
    const glm::dmat3 m = glm::mat3_cast(dq);  // glm matrices are [column][row]
    const glm::dvec3 f = m[2];
    const double flat = std::hypot(f.x, f.z);
    const double pitch = std::atan2(-f.y, flat);
    const double yaw = flat > 1e-9 ? std::atan2(f.x, f.z) : std::atan2(-m[0][2], m[0][0]);
    const glm::dquat yawPitch = glm::angleAxis(yaw, glm::dvec3(0, 1, 0)) * glm::angleAxis(pitch, glm::dvec3(1, 0, 0));
    const glm::dquat rest = glm::inverse(yawPitch) * dq;
    const double roll = 2.0 * std::atan2(rest.z, rest.w);
    auto wrap = [](double radians) { return repeat(float(glm::degrees(radians)), 360.f); };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

// Rotation whose +Z is forward and whose +Y is as close to up as it can be. A zero forward
// gives identity; a forward along up still gives a valid rotation (right stays as near +X
// as it can).
inline glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = kUp) {
    const glm::vec3 f = safeNormalize(forward);
    if (f == glm::vec3(0.f)) return glm::quat(1.f, 0.f, 0.f, 0.f);
    glm::vec3 right = safeNormalize(glm::cross(up, f));
    if (right == glm::vec3(0.f)) right = safeNormalize(projectOnPlane(kRight, f));
    if (right == glm::vec3(0.f)) right = safeNormalize(glm::cross(kUp, f));
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
inline glm::quat slerp(glm::quat a, glm::quat b, float t) {
    t = clamp01(t);
    float cosine = glm::dot(a, b);
    if (cosine < 0.f) {
        b = -b;
        cosine = -cosine;
    }
    if (cosine > 0.9995f) return glm::normalize(a + (b - a) * t);  // nearly equal: lerp is exact enough
    const float angle = std::acos(cosine);
    const float s = std::sin(angle);
    return glm::normalize(a * (std::sin((1.f - t) * angle) / s) + b * (std::sin(t * angle) / s));
}

// Degrees between two rotations, in [0, 180].
inline float angleBetween(glm::quat a, glm::quat b) {
    const float cosine = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return glm::degrees(2.f * std::acos(cosine));
}

// Turns from toward to by at most maxDegrees (negative counts as 0) and never past it.
inline glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= std::max(maxDegrees, 0.f)) return to;
    return slerp(from, to, std::max(maxDegrees, 0.f) / angle);
}

}  // namespace eng

#pragma once
// Camera shake: a smooth, deterministic noise curve per axis, scaled by a profile.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

namespace eng {

struct NoiseProfile {
    template <class F>
    static void declareFields(F& f) {
        f.field("positionAmplitude", &NoiseProfile::positionAmplitude);
        f.field("rotationAmplitude", &NoiseProfile::rotationAmplitude);
        f.field("frequency", &NoiseProfile::frequency);
    }
    glm::vec3 positionAmplitude{0.1f, 0.1f, 0.f};  // units along the camera's right, up, forward
    glm::vec3 rotationAmplitude{1.f, 1.f, 0.5f};   // degrees of pitch, yaw, roll
    float frequency = 10.f;                         // wobbles per second at frequency gain 1
};

// Smooth noise of t in [-1, 1]: continuous, about one wobble per unit of t, the same curve for
// the same seed and channel on every run.
float smoothNoise(uint32_t seed, uint32_t channel, double t);

struct NoiseOffset {
    glm::vec3 position{0.f};         // camera space
    glm::vec3 rotationDegrees{0.f};  // Euler degrees, camera space
};

// The shake at noise time `phase` (in wobbles); every axis stays within amplitudeGain times the
// profile's amplitude.
NoiseOffset sampleNoise(const NoiseProfile& profile, uint32_t seed, double phase, float amplitudeGain);

// A stable seed from a name, for cameras that do not set one.
uint32_t noiseSeedFromName(std::string_view name);

}  // namespace eng

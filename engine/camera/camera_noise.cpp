/*
 * Supplies the damping share and the repeatable shake used by virtual cameras. sampleNoise gives
 * each of six axes its own channel of smoothNoise, which sums two octaves of gradient noise built
 * on hashed lattice points. Nothing is stored between calls, so the caller has to keep and advance
 * the phase.
 */
#include "engine/camera/camera_noise.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_pose.h"

namespace eng {

namespace {

uint32_t mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A gradient in [-1, 1] at integer lattice point i.
float gradient(uint32_t seed, uint32_t channel, int64_t i) {
    const auto low = static_cast<uint32_t>(i);
    // The upper half is hashed in as well, so the lattice does not repeat after 2^32 points.
    const auto high = static_cast<uint32_t>(static_cast<uint64_t>(i) >> 32);
    const uint32_t h = mix(seed ^ mix((channel * 0x9e3779b9U + low) ^ mix(high)));
    return static_cast<float>(h) / 2147483647.5f - 1.f;
}

// 1D gradient noise; its extremes are +-0.5, so it is doubled into [-1, 1].
float gradientNoise(uint32_t seed, uint32_t channel, double t) {
    // floor rather than a cast keeps f in [0, 1) below zero: t = -0.25 gives cell -1 and f = 0.75.
    const double cell = std::floor(t);
    const auto i = static_cast<int64_t>(cell);
    const auto f = static_cast<float>(t - cell);
    const float fade = f * f * f * (f * (f * 6.f - 15.f) + 10.f);
    const float a = gradient(seed, channel, i) * f;
    const float b = gradient(seed, channel, i + 1) * (f - 1.f);
    return 2.f * (a + (b - a) * fade);
}

}  // namespace

float dampFraction(float seconds, float dt) {
    if (!(seconds > 0.f)) return 1.f;
    if (!(dt > 0.f)) return 0.f;
    constexpr float kRate = 4.60517f;  // ln(100): 1% of the gap is left after `seconds`
    // Exponential decay makes steps multiply: with seconds = 1, two steps of 0.5 each leave 10% of
    // the gap, together the same 1% as one step of 1.
    return 1.f - std::exp(-kRate * dt / seconds);
}

// Gradient noise is 0 at whole t. The 0.5 shift keeps the second octave's lattice points off the
// first's, so both do not vanish there together.
float smoothNoise(uint32_t seed, uint32_t channel, double t) {
    // Two octaves, weighted so the sum keeps within [-1, 1].
    const float v = gradientNoise(seed, channel, t) * (2.f / 3.f) +
                    gradientNoise(seed, channel + 101, t * 2.0 + 0.5) * (1.f / 3.f);
    return std::clamp(v, -1.f, 1.f);
}

NoiseOffset sampleNoise(const NoiseProfile& profile, uint32_t seed, double phase, float amplitudeGain) {
    NoiseOffset out;
    if (amplitudeGain == 0.f) return out;
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = static_cast<uint32_t>(axis);
        out.position[axis] = amplitudeGain * profile.positionAmplitude[axis] * smoothNoise(seed, a, phase);
        out.rotationDegrees[axis] = amplitudeGain * profile.rotationAmplitude[axis] * smoothNoise(seed, a + 3, phase);
    }
    return out;
}

uint32_t noiseSeedFromName(std::string_view name) {
    uint32_t h = 2166136261U;  // FNV-1a
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619U;
    }
    return h == 0 ? 1U : h;
}

}  // namespace eng

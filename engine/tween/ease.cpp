/*
 * Maps linear progress to eased progress with one stateless formula per curve. Up to rounding,
 * each gives 0 at t = 0 and 1 at t = 1, and the InOut curves switch formula at 0.5, where both
 * halves meet.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kBack = 1.70158f;          // about 10% overshoot
// InOutBack halves the height of each half, so this larger constant, about 2.595, swings by 20% to
// leave 10%.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.f;
}  // namespace

float evaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.f * t * t;
            // Mirrors the first half: t = 0.75 gives u = 0.5 and 0.875, as 0.25 gave 0.125.
            const float u = -2.f * t + 2.f;
            return 1.f - u * u / 2.f;
        }
        case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return (1.f - std::cos(std::numbers::pi_v<float> * t)) / 2.f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = -2.f * t + 2.f;
            return 1.f - u * u * u / 2.f;
        }
        case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // Halfway, u = -0.5 gives about 1.088, already past the end.
            const float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.f * t;
                return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
            }
            const float u = 2.f * t - 2.f;
            return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) / 2.f;
        }
    }
    return t;
}

}  // namespace eng

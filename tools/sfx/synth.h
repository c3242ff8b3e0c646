#pragma once
// The building blocks of the game's synthesised sounds: a seeded noise source, oscillators,
// envelopes and simple filters, all in double precision and free of any clock or global state,
// so the same program writes the same bytes every time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sfx {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

// A buffer of mono samples in [-1, 1] at kRate.
using Buffer = std::vector<double>;

inline size_t framesOf(double seconds) { return static_cast<size_t>(seconds * kRate); }
inline double timeOf(size_t i) { return static_cast<double>(i) / kRate; }

// xorshift64*: white noise that depends only on its seed.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    double next() {  // uniform in [-1, 1)
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const uint64_t r = state_ * 0x2545f4914f6cdd1dull;
        return static_cast<double>(r >> 11) / 4503599627370496.0 - 1.0;
    }

private:
    uint64_t state_;
};

// A phase that follows a changing frequency.
class Phase {
public:
    double advance(double hz) {
        const double p = phase_;
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return p;
    }

private:
    double phase_ = 0.0;
};

inline double sine(double phase) { return std::sin(kTau * phase); }
// A square softened by its first harmonics only, so chiptune notes are not harsh.
inline double softSquare(double phase) {
    return (sine(phase) + sine(3 * phase) / 3.0 + sine(5 * phase) / 5.0) * 0.9;
}
inline double triangle(double phase) { return 1.0 - 4.0 * std::fabs(phase - 0.5); }

// Attack to full, then an exponential decay with the given time constant.
inline double hitEnvelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Rises over `attack`, holds, and falls linearly to 0 at `length`.
inline double swellEnvelope(double t, double attack, double release, double length) {
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0, (length - t) / release);
    return 1.0;
}
// From a to b over the fraction x in [0, 1], exponentially (for frequencies).
inline double sweep(double a, double b, double x) { return a * std::pow(b / a, std::clamp(x, 0.0, 1.0)); }

// A state-variable filter (the trapezoidal form, stable at any cutoff and resonance): low, band
// and high outputs of one cutoff and resonance.
class Filter {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double in, double cutoffHz, double q = 0.7) {
        const double g = std::tan(std::numbers::pi * std::clamp(cutoffHz, 10.0, kRate * 0.45) / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - s2_;
        const double v1 = a1 * s1_ + a2 * v3;
        const double v2 = s2_ + a2 * s1_ + a3 * v3;
        s1_ = 2.0 * v1 - s1_;
        s2_ = 2.0 * v2 - s2_;
        return {v2, v1, in - k * v1 - v2};
    }

private:
    double s1_ = 0.0, s2_ = 0.0;
};

// Mixes `source` into `into` from `at` seconds on, times gain, growing `into` as needed.
inline void addAt(Buffer& into, const Buffer& source, double at, double gain = 1.0) {
    const size_t start = framesOf(at);
    if (into.size() < start + source.size()) into.resize(start + source.size(), 0.0);
    for (size_t i = 0; i < source.size(); ++i) into[start + i] += source[i] * gain;
}

// Scales the buffer so its loudest sample is `peak`, and fades its last few milliseconds so it
// ends without a click.
inline void finish(Buffer& b, double peak) {
    double loudest = 0.0;
    for (double s : b) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0)
        for (double& s : b) s *= peak / loudest;
    const size_t tail = std::min(b.size(), framesOf(0.004));
    for (size_t i = 0; i < tail; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(tail);
}

}  // namespace sfx

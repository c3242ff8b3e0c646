#include "engine/random/random.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace random_detail {

std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

namespace {
constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

std::uint64_t Xoshiro256::next() {
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

float unitFromBits(std::uint64_t raw) {
    constexpr double kTop = double((1u << 24) - 1);
    return static_cast<float>(static_cast<double>(raw >> 40) / kTop);
}

float rangeFromUnit(float min, float max, float unit) {
    if (!(max > min) || unit <= 0.f) return min;
    if (unit >= 1.f) return max;
    // fma rounds once by definition, so no compiler can fuse or split this differently.
    const double value = std::fma(double(max) - double(min), double(unit), double(min));
    return static_cast<float>(std::clamp(value, double(min), double(max)));
}

}  // namespace random_detail

namespace {

// Points are drawn on an integer grid and tested exactly, so rejection never depends on
// how a platform rounds; dividing by a power of two is exact.
constexpr int kGrid = 1 << 23;
constexpr std::int64_t kGridSquared = std::int64_t(kGrid) * kGrid;
constexpr float kGridF = float(kGrid);

}  // namespace

Random::Random(std::uint64_t seed) { reseed(seed); }

void Random::reseed(std::uint64_t seed) {
    for (auto& word : state_.s) word = random_detail::splitMix64(seed);
}

std::uint64_t Random::nextU64() { return state_.next(); }

std::uint64_t Random::nextBelow(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Raw values below 2^64 mod bound would make the low results more likely: draw again.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t raw = nextU64();
        if (raw >= threshold) return raw % bound;
    }
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive == minInclusive) return minInclusive;
    if (maxExclusive < minInclusive) {
        // Reversed bounds count down from the first: (-20, -90) gives -20 .. -89.
        const auto span = static_cast<std::uint64_t>(std::int64_t(minInclusive) - maxExclusive);
        return static_cast<int>(minInclusive - static_cast<std::int64_t>(nextBelow(span)));
    }
    const auto span = static_cast<std::uint64_t>(std::int64_t(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(nextBelow(span)));
}

int Random::rangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(std::int64_t(maxInclusive) - minInclusive) + 1;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(nextBelow(span)));
}

float Random::range(float minInclusive, float maxInclusive) {
    return random_detail::rangeFromUnit(minInclusive, maxInclusive, value01());
}

float Random::value01() { return random_detail::unitFromBits(nextU64()); }

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const std::int64_t x = rangeInclusive(-kGrid, kGrid), y = rangeInclusive(-kGrid, kGrid);
        if (x * x + y * y <= kGridSquared) return {float(x) / kGridF, float(y) / kGridF};
    }
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const std::int64_t x = rangeInclusive(-kGrid, kGrid), y = rangeInclusive(-kGrid, kGrid),
                           z = rangeInclusive(-kGrid, kGrid);
        if (x * x + y * y + z * z <= kGridSquared) return {float(x) / kGridF, float(y) / kGridF, float(z) / kGridF};
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        const std::int64_t x = rangeInclusive(-kGrid, kGrid), y = rangeInclusive(-kGrid, kGrid),
                           z = rangeInclusive(-kGrid, kGrid);
        const std::int64_t squared = x * x + y * y + z * z;
        // Keeping to the outer shell leaves enough grid resolution for an even spread of directions.
        if (squared > kGridSquared || squared < kGridSquared / 4) continue;
        const double length = std::sqrt(double(squared));  // squared < 2^53: exact as a double
        return {float(double(x) / length), float(double(y) / length), float(double(z) / length)};
    }
}

}  // namespace eng

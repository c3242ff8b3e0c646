#pragma once
// The game's one seeded random source. Every result is computed with integer arithmetic and
// exactly rounded floating point only, so a seed gives the same draws on every platform.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

namespace random_detail {

// Seed expander: advances `state` and returns the next output.
std::uint64_t splitMix64(std::uint64_t& state);

// xoshiro256** generator core.
struct Xoshiro256 {
    std::uint64_t s[4];
    std::uint64_t next();
};

// The top 24 bits of `raw` spread evenly over [0, 1]: 0 gives exactly 0, all ones exactly 1.
float unitFromBits(std::uint64_t raw);
// Maps unit in [0, 1] onto [min, max]; 0 and 1 give exactly min and max. max <= min gives min.
float rangeFromUnit(float min, float max, float unit);

}  // namespace random_detail

class Random {
public:
    explicit Random(std::uint64_t seed = 1);
    void reseed(std::uint64_t seed);

    std::uint64_t nextU64();
    // Uniform in [0, bound), without modulo bias. bound 0 gives 0.
    std::uint64_t nextBelow(std::uint64_t bound);

    // The first bound can come out, the second cannot; with the second below the first the draw
    // runs downwards (-20, -90 gives -20 .. -89); equal bounds return that value.
    int range(int minInclusive, int maxExclusive);
    int rangeInclusive(int minInclusive, int maxInclusive);  // max < min returns min
    float range(float minInclusive, float maxInclusive);     // both ends can come out; max < min returns min
    float value01();                                         // [0, 1], both ends included

    glm::vec2 insideUnitCircle();  // uniform in the disc, |p| <= 1
    glm::vec3 insideUnitSphere();  // uniform in the ball, |p| <= 1
    glm::vec3 onUnitSphere();      // uniform on the sphere, |p| == 1 up to rounding

private:
    random_detail::Xoshiro256 state_ {};
};

}  // namespace eng

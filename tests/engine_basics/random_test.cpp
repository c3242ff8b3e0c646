/*
 * Checks the random generator from its raw bits up to the shapes built on them. The core is
 * compared with known outputs, then the seeding, the bounded integers, the float ranges and the
 * points in a disc, a ball and on a sphere. Each generator has a fixed seed, so the statistical
 * checks give the same answer on every run; their limits lie several standard deviations from the
 * expected value, wide enough for a sound generator and narrow enough to expose a skewed one.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include <glm/geometric.hpp>

namespace {

using eng::Random;
namespace detail = eng::random_detail;

TEST(RandomCore, MatchesThePublishedReferenceOutputs) {
    // splitMix64 advances the seed it is given, which is why three equal calls give three values.
    std::uint64_t seed = 0;
    EXPECT_EQ(detail::splitMix64(seed), 0xe220a8397b1dcdafull);
    EXPECT_EQ(detail::splitMix64(seed), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ(detail::splitMix64(seed), 0x06c45d188009454full);

    // The state is set directly, without seeding. With s[1] = 2 the first output is 2 * 5 = 10,
    // rotated left by 7 to 1280, times 9 = 11520. The step then turns s[1] into 2 ^ (3 ^ 1) = 0,
    // hence the second output of 0.
    detail::Xoshiro256 core{{1, 2, 3, 4}};
    EXPECT_EQ(core.next(), 11520ull);
    EXPECT_EQ(core.next(), 0ull);
    EXPECT_EQ(core.next(), 1509978240ull);
    EXPECT_EQ(core.next(), 1215971899390074240ull);
}

TEST(Random, SeedDecidesTheWholeSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint64_t> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t x = a.nextU64();
        first.push_back(x);
        EXPECT_EQ(x, b.nextU64());
        // Two seeds may agree on a single draw by chance, so one difference anywhere in the
        // hundred is enough.
        differs |= x != c.nextU64();
    }
    EXPECT_TRUE(differs);

    // Reseeding has to drop all state left by the hundred draws before.
    a.reseed(42);
    for (std::uint64_t x : first) ASSERT_EQ(a.nextU64(), x);

    // The seed goes through splitmix64 into the state.
    std::uint64_t s = 42;
    detail::Xoshiro256 core{};
    for (auto& w : core.s) w = detail::splitMix64(s);
    Random d(42);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(d.nextU64(), core.next());
}

// The second bound is left out, so {-20, -19} can only give -20.
struct IntRangeCase {
    int min, max;  // as passed to range(min, max)
};

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysInBoundsAndReachesBothEnds) {
    const auto [min, max] = GetParam();
    Random rng(7);
    int low = INT_MAX, high = INT_MIN;
    // Enough draws for the widest span: the chance of missing a given one of 360 values is about
    // e^-11.
    for (int i = 0; i < 4000; ++i) {
        const int v = rng.range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, min);
    EXPECT_EQ(high, max - 1);
}

INSTANTIATE_TEST_SUITE_P(Spans, RandomIntRange,
                         ::testing::Values(IntRangeCase{0, 2}, IntRangeCase{-5, 5}, IntRangeCase{-20, -19},
                                           IntRangeCase{1, 7}, IntRangeCase{0, 360}));

// INT_MAX - INT_MIN is 2^32 - 1, too large for an int, so the span needs a wider or unsigned type.
TEST(Random, FullIntSpanDoesNotOverflow) {
    Random rng(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = rng.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
        (void)rng.rangeInclusive(INT_MIN, INT_MAX);  // span 2^32: must not trip the sanitizer
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, ZeroToHundredInclusiveHas101EvenOutcomes) {
    Random rng(11);
    std::map<int, int> counts;
    constexpr int kDraws = 101 * 300;
    for (int i = 0; i < kDraws; ++i) ++counts[rng.rangeInclusive(0, 100)];
    // All 101 values have to occur, both ends included.
    ASSERT_EQ(counts.size(), 101u);
    EXPECT_EQ(counts.begin()->first, 0);
    EXPECT_EQ(counts.rbegin()->first, 100);
    for (const auto& [value, count] : counts) {
        // The standard deviation of a count is about 17, so these limits are almost six of them
        // away.
        EXPECT_GT(count, 200) << value;  // expected 300; a lost outcome or a doubled one is far outside
        EXPECT_LT(count, 400) << value;
    }
}

TEST(Random, BoundedDrawsHaveNoModuloBias) {
    // With bound = 3 * 2^62, a plain raw % bound would give the lowest quarter of the range
    // twice the weight: half of all draws instead of a third.
    Random rng(5);
    // The raw values at or above the bound are the top quarter, and a modulo would fold them onto
    // the lowest 2^62 results.
    const std::uint64_t bound = 3ull << 62;
    int low = 0;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        const std::uint64_t v = rng.nextBelow(bound);
        ASSERT_LT(v, bound);
        low += v < (1ull << 62);
    }
    EXPECT_NEAR(double(low) / kDraws, 1.0 / 3.0, 0.03);
    EXPECT_EQ(rng.nextBelow(1), 0u);
    // A bound of 0 leaves nothing to choose from and must return 0 without dividing by it.
    EXPECT_EQ(rng.nextBelow(0), 0u);
}

// A reversed integer range draws downwards from its first bound, the second bound left out, so
// a tilt drawn "from -20 to -90" spreads over the whole way.
TEST(Random, ReversedIntegerRangesDrawDownwardsFromTheFirstBound) {
    Random rng(9);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    int lowest = 0, highest = -1000;
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.range(-20, -90);
        ASSERT_LE(v, -20);
        ASSERT_GT(v, -90);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_EQ(highest, -20);
    // -90 is the bound left out, so the 70 outcomes run from -20 to -89.
    EXPECT_EQ(lowest, -89);
    EXPECT_EQ(rng.range(1, 0), 1) << "a span of one leaves only the first bound";
}

TEST(Random, DegenerateRangesReturnTheMinimum) {
    Random rng(9);
    EXPECT_EQ(rng.range(5, 5), 5);
    EXPECT_EQ(rng.rangeInclusive(5, 5), 5);
    // Unlike the two-bound integer range, the inclusive one does not draw downwards when reversed:
    // it returns its first bound, as the float range does.
    EXPECT_EQ(rng.rangeInclusive(5, 3), 5);
    EXPECT_EQ(rng.range(2.f, 2.f), 2.f);
    EXPECT_EQ(rng.range(3.f, 1.f), 3.f);
    EXPECT_EQ(detail::rangeFromUnit(3.f, 1.f, 1.f), 3.f);
}

TEST(Random, FloatRangeEndsAreReachable) {
    EXPECT_EQ(detail::unitFromBits(0), 0.f);
    // The top value maps to exactly 1, so the upper end can be drawn. A float holds 24 significant
    // bits, so the bits used convert without rounding.
    EXPECT_EQ(detail::unitFromBits(~0ull), 1.f);
    EXPECT_EQ(detail::unitFromBits((1ull << 40) - 1), 0.f);  // only the top 24 bits count
    EXPECT_GT(detail::unitFromBits(1ull << 40), 0.f);
    // Subtracting 2^40 lowers the top 24 bits by one, the largest input below 1.
    EXPECT_LT(detail::unitFromBits(~0ull - (1ull << 40)), 1.f);

    struct Case { float min, max; };
    // Pairs for which min + (max - min) * u goes wrong in float. From -3e7 to 0.001 the sum at u =
    // 1 gives 0, as the small end is lost in rounding, and for -FLT_MAX to FLT_MAX the difference
    // overflows to infinity.
    for (const Case c : {Case{0.f, 10.f}, Case{-45.f, 45.f}, Case{-0.1f, 1e8f}, Case{-3e7f, 1e-3f}, Case{0.3f, 0.7f},
                         Case{-FLT_MAX, FLT_MAX}}) {
        EXPECT_EQ(detail::rangeFromUnit(c.min, c.max, 0.f), c.min) << c.min << ".." << c.max;
        EXPECT_EQ(detail::rangeFromUnit(c.min, c.max, 1.f), c.max) << c.min << ".." << c.max;
        for (float u : {1e-7f, 0.25f, 0.5f, 0.9999999f}) {
            const float v = detail::rangeFromUnit(c.min, c.max, u);
            EXPECT_GE(v, c.min);
            EXPECT_LE(v, c.max);
        }
    }
    EXPECT_EQ(detail::rangeFromUnit(0.f, 10.f, 0.5f), 5.f);
}

TEST(Random, FloatDrawsStayInBoundsAndSpreadEvenly) {
    Random rng(13);
    double sum = 0;
    int belowHalf = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = rng.range(-45.f, 45.f);
        ASSERT_GE(v, -45.f);
        ASSERT_LE(v, 45.f);
        const float u = rng.value01();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
        sum += v;
        belowHalf += u < 0.5f;
    }
    EXPECT_NEAR(sum / kDraws, 0.0, 0.6);  // sd of the mean is about 0.18
    // The standard deviation of this share is about 0.0035.
    EXPECT_NEAR(double(belowHalf) / kDraws, 0.5, 0.02);
}

TEST(Random, DiscAndBallPointsAreInsideAndUniform) {
    Random rng(17);
    constexpr int kDraws = 20000;
    // Summed in double so that rounding over 20000 additions does not blur the mean.
    glm::dvec3 discSum(0), ballSum(0);
    int discInner = 0, ballInner = 0;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec2 p = rng.insideUnitCircle();
        ASSERT_LE(glm::length(p), 1.f);
        discSum += glm::dvec3(p, 0);
        discInner += glm::length(p) < 0.5f;

        const glm::vec3 q = rng.insideUnitSphere();
        ASSERT_LE(glm::length(q), 1.f);
        ballSum += glm::dvec3(q);
        ballInner += glm::length(q) < 0.5f;
    }
    // A mean near the origin shows that no direction is favoured; the inner counts below check the
    // spread along the radius.
    EXPECT_LT(glm::length(discSum / double(kDraws)), 0.02);
    EXPECT_LT(glm::length(ballSum / double(kDraws)), 0.02);
    // Uniform by area and by volume: a quarter and an eighth lie within half the radius
    // (a uniformly drawn radius would put half there in both).
    EXPECT_NEAR(double(discInner) / kDraws, 0.25, 0.02);
    EXPECT_NEAR(double(ballInner) / kDraws, 0.125, 0.015);
}

TEST(Random, SpherePointsHaveUnitLengthAndCoverItEvenly) {
    Random rng(19);
    constexpr int kDraws = 20000;
    glm::dvec3 sum(0);
    // Points crowded at both poles would still average to zero, so the share near the equator is
    // counted as well.
    int band = 0;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = rng.onUnitSphere();
        ASSERT_NEAR(glm::length(p), 1.f, 1e-6f);
        sum += glm::dvec3(p);
        band += std::fabs(p.y) < 0.5f;
    }
    EXPECT_LT(glm::length(sum / double(kDraws)), 0.02);
    // On a uniform sphere the height is uniform in [-1, 1].
    EXPECT_NEAR(double(band) / kDraws, 0.5, 0.02);
}

}  // namespace

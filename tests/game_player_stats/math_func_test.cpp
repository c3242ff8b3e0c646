// Geometry and chance helpers.
#include <cmath>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "game/player/math_func.h"

namespace {

using bw::MathFunc;

// Only x and z count: from (0, 0, 0) to (3, 10, 4) the distance is 5, and a purely vertical
// difference gives 0.
TEST(MathFunc, ProjectionDistanceIgnoresHeight) {
    struct Row {
        glm::vec3 from, to;
        float distance;
    };
    const Row rows[] = {
        {{0, 0, 0}, {3, 10, 4}, 5},
        {{1, -2, 1}, {1, 5, 1}, 0},
        {{-1, 0, -1}, {2, -7, 3}, 5},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(MathFunc::GetProjectonDistance(r.from, r.to), r.distance);
}

// The expected angles fit the arc cosine of the dot product between the normalized difference and
// the direction, which is not normalized. A half-length direction gives 0.5 and so 60 degrees; a
// zero direction, or a target on the spot, gives 0 and so 90. With length 2 the product is clamped
// to 1, giving 0 degrees.
TEST(MathFunc, AngleToTargetUsesTheFullDifferenceAndTheDirectionAsGiven) {
    struct Row {
        const char* name;
        glm::vec3 from, to, direction;
        float degrees;
    };
    const Row rows[] = {
        {"zero direction, ahead", {0, 0, 0}, {0, 0, 5}, {0, 0, 0}, 90},
        {"zero direction, behind and above", {1, 2, 3}, {-4, 9, -2}, {0, 0, 0}, 90},
        {"target on the position", {1, 1, 1}, {1, 1, 1}, {0, 0, 1}, 90},
        {"straight ahead", {0, 0, 0}, {0, 0, 7}, {0, 0, 1}, 0},
        {"straight behind", {0, 0, 0}, {0, 0, -7}, {0, 0, 1}, 180},
        {"to the side", {0, 0, 0}, {3, 0, 0}, {0, 0, 1}, 90},
        {"height counts", {0, 0, 0}, {0, 2, 2}, {0, 0, 1}, 45},
        {"half-length direction reads wider", {0, 0, 0}, {0, 0, 7}, {0, 0, 0.5f}, 60},
        {"over-long direction clamps, never NaN", {0, 0, 0}, {0, 0, 7}, {0, 0, 2}, 0},
        {"over-long direction backwards clamps", {0, 0, 0}, {0, 0, -7}, {0, 0, 2}, 180},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const float angle = MathFunc::GetAngleToTarget(r.from, r.to, r.direction);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, r.degrees, 1e-4f);
    }
}

// The difference (0, 3, 4) has length 5, hence 0.6 and 0.8. Equal points give a zero vector
// instead of a division by zero.
TEST(MathFunc, NormalizedDirectionIsFullThreeDAndZeroOnTheSpot) {
    const glm::vec3 d = MathFunc::GetNormalizedDirection({1, 1, 1}, {1, 4, 5});
    EXPECT_FLOAT_EQ(d.x, 0);
    EXPECT_FLOAT_EQ(d.y, 0.6f);
    EXPECT_FLOAT_EQ(d.z, 0.8f);
    EXPECT_EQ(MathFunc::GetNormalizedDirection({2, 3, 4}, {2, 3, 4}), glm::vec3(0.f));
}

TEST(MathFunc, ChanceDrawsOneOf101OutcomesPerCall) {
    // A multiple of 101, so the expected number of wins is a whole number: (chance + 1) * 1000 for
    // chances from 0 to 100.
    constexpr int kDraws = 101000;
    struct Row {
        int chance;
        int atLeast, atMost;  // successes out of kDraws; expected chance+1 in 101, 3 sigma
    };
    // A chance of 0 still wins about once in 101 calls, and 100 or more wins each time. Only a
    // negative chance never wins.
    const Row rows[] = {
        {0, 1000 - 95, 1000 + 95},
        {50, 51000 - 480, 51000 + 480},
        {99, 100000 - 95, 100000 + 95},
        {100, kDraws, kDraws},
        {250, kDraws, kDraws},
        {-1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.chance);
        // A fixed seed makes the counts the same on each run.
        eng::Random random(20240611);
        int wins = 0;
        for (int i = 0; i < kDraws; ++i) wins += MathFunc::TryTakeChance(random, r.chance);
        EXPECT_GE(wins, r.atLeast);
        EXPECT_LE(wins, r.atMost);
    }
}

TEST(MathFunc, ChanceTakesExactlyOneDrawFromTheWorldsSource) {
    // Both generators start from the same seed. One draw too many or too few in TryTakeChance
    // would shift them apart and make later comparisons fail.
    eng::Random random(7), twin(7);
    for (int i = 0; i < 2000; ++i) {
        // Runs through -1 to 101, so both sides outside the normal range are covered.
        const int chance = i % 103 - 1;
        ASSERT_EQ(MathFunc::TryTakeChance(random, chance), twin.rangeInclusive(0, 100) <= chance) << "draw " << i;
    }
}

}  // namespace

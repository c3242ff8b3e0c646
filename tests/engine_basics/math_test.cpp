/*
 * Checks the engine's math helpers against hand-computed values and against each other. Tables of
 * cases pin down the conventions: angles in degrees, forward along +z, right along +x, and Euler
 * angles applied roll first, then pitch, then yaw. Rotations are compared through sameRotation and
 * vectors through vecNear, while exact equality is kept for results that must hit an end value
 * precisely. Zero vectors, equal ends, parallel directions and zero time steps appear throughout,
 * because a plain formula would divide by zero there.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/random/random.h"

namespace glm {
// Readable failures for the tables below.
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace {

using namespace eng;

// The opposites of the engine's kRight, kForward and kUp.
constexpr glm::vec3 kLeft{-1.f, 0.f, 0.f}, kBack{0.f, 0.f, -1.f}, kDown{0.f, -1.f, 0.f};

::testing::AssertionResult vecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    // A NaN makes this comparison false, so a broken result is reported as a failure and cannot
    // slip through.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// q and -q are the same rotation.
::testing::AssertionResult sameRotation(glm::quat a, glm::quat b, float tolerance = 1e-5f) {
    // Takes the smaller of the difference and the sum: for b = -a the difference has length 2 but
    // the sum has length 0.
    const float gap = std::min(glm::length(glm::vec4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w)),
                               glm::length(glm::vec4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w)));
    if (gap <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "quat(" << a.w << "; " << a.x << ", " << a.y << ", " << a.z
                                         << ") is not quat(" << b.w << "; " << b.x << ", " << b.y << ", " << b.z
                                         << ")";
}

// Distance between two angles around the circle, so 359.9995 and 0 are 0.0005 apart. The fmod
// first removes whole turns.
float circularGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

// The Euler angles are in degrees: x is pitch, y is yaw and z is roll.
struct TurnCase {
    glm::vec3 euler, input, expected;
};

class EulerTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(EulerTurns, MoveVectorsTheConventionalWay) {
    const TurnCase& c = GetParam();
    EXPECT_TRUE(vecNear(rotateVector(fromEuler(c.euler), c.input), c.expected));
}

// Both the sine and the cosine of 45 degrees.
const float kHalf = std::sqrt(0.5f);

// The combined turns fix the order of the axes. For {30, 90, 0}, pitch takes forward to (0, -0.5,
// 0.866) and yaw then swings z onto x, giving (0.866, -0.5, 0). With yaw first, forward would lie
// on the pitch axis and end at (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(
    Table, EulerTurns,
    ::testing::Values(TurnCase{{0, 90, 0}, kForward, kRight},           // positive yaw: forward turns right
                      TurnCase{{0, -90, 0}, kForward, kLeft},
                      TurnCase{{0, 180, 0}, kForward, kBack},
                      TurnCase{{0, 90, 0}, kRight, kBack},
                      TurnCase{{0, 45, 0}, kForward, {kHalf, 0, kHalf}},
                      TurnCase{{0, 90, 0}, kUp, kUp},
                      TurnCase{{90, 0, 0}, kForward, kDown},            // positive pitch tips forward down
                      TurnCase{{0, 0, 90}, kRight, kUp},
                      TurnCase{{30, 90, 0}, kForward, {std::sqrt(0.75f), -0.5f, 0}},  // pitch, then yaw
                      TurnCase{{90, 0, 90}, kRight, kForward},                        // roll, then pitch
                      TurnCase{{0, 90, 90}, kUp, kForward}));                         // roll, then yaw

TEST(Euler, CanonicalAnglesComeBackUnchanged) {
    // Each pitch here is within 90 degrees of level, where a single triple describes the rotation.
    // Beyond that there are two: pitch 180 equals yaw 180 with roll 180.
    for (const glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(350, 200, 5), glm::vec3(45, 0, 0),
                              glm::vec3(0, 359, 0), glm::vec3(300, 123, 250), glm::vec3(80, 10, 350)}) {
        const glm::vec3 back = toEuler(fromEuler(e));
        // Compared around the circle, since rounding can bring an angle of 0 back as just under
        // 360.
        for (int i = 0; i < 3; ++i) EXPECT_LT(circularGap(back[i], e[i]), 1e-3f) << i << " of " << e.x << "," << e.y << "," << e.z;
    }
    // Negative or wrapped input comes back in [0, 360).
    const glm::vec3 wrapped = toEuler(fromEuler({-30, 450, -90}));
    // One turn added or removed: -30 becomes 330, 450 becomes 90, -90 becomes 270.
    EXPECT_TRUE(vecNear(wrapped, {330, 90, 270}, 1e-3f));
}

// At pitch 90 or 270, yaw and roll turn about the same axis, so many triples describe one
// rotation. The test therefore compares the rebuilt rotations and not the angles, with cases on
// the pole and 0.01 degrees to either side.
TEST(Euler, AnyRotationRebuildsFromItsAnglesIncludingGimbalLock) {
    std::vector<glm::quat> rotations;
    for (const glm::vec3 e : {glm::vec3(90, 30, 20), glm::vec3(270, 10, 40), glm::vec3(89.99f, 50, 60),
                              glm::vec3(90.01f, 50, 60), glm::vec3(-90, 0, 0), glm::vec3(180, 0, 0)})
        rotations.push_back(fromEuler(e));
    // A fixed seed keeps the 200 random rotations the same on every run.
    Random rng(2024);
    for (int i = 0; i < 200; ++i)
        rotations.push_back(glm::angleAxis(glm::radians(rng.range(0.f, 360.f)), rng.onUnitSphere()));

    for (const glm::quat& q : rotations) {
        const glm::vec3 e = toEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.f);
            // The range is half-open: an angle that rounds up to 360 has to come back as 0.
            EXPECT_LT(e[i], 360.f);
        }
        EXPECT_TRUE(sameRotation(fromEuler(e), q, 2e-5f)) << e.x << "," << e.y << "," << e.z;
    }
}

// Neither vector needs unit length, and the two may be parallel or zero.
struct LookCase {
    glm::vec3 forward, up, euler;  // expected rotation as Euler angles
};

class LookRotation : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, FacesForwardWithUpAsCloseAsPossible) {
    const LookCase& c = GetParam();
    const glm::quat q = lookRotation(c.forward, c.up);
    // Must hold for the degenerate cases too, as a quaternion that is not unit length would scale
    // what it rotates.
    EXPECT_NEAR(glm::length(q), 1.f, 1e-6f);
    EXPECT_TRUE(sameRotation(q, fromEuler(c.euler)));
    // A zero forward has no direction to check, and normalizing it would give NaN.
    if (glm::length(c.forward) > 0.f) {
        EXPECT_TRUE(vecNear(rotateVector(q, kForward), glm::normalize(c.forward)));
    }
}

// The expected angles follow from the pitch sign: {0, -1, 1} looks 45 degrees down, hence pitch
// 45, while {-1, 1, 0} faces left and 45 degrees up, hence yaw 270 and pitch 315. When forward and
// up are parallel, or up is zero, up cannot settle the roll, so these rows fix which rotation is
// chosen.
INSTANTIATE_TEST_SUITE_P(
    Directions, LookRotation,
    ::testing::Values(LookCase{kForward, kUp, {0, 0, 0}},
                      LookCase{{0, 0, 5}, kUp, {0, 0, 0}},           // length does not matter
                      LookCase{kRight, kUp, {0, 90, 0}},
                      LookCase{kBack, kUp, {0, 180, 0}},
                      LookCase{{1, 0, 1}, kUp, {0, 45, 0}},
                      LookCase{{0, -1, 1}, kUp, {45, 0, 0}},         // looking down is a positive pitch
                      LookCase{{-1, 1, 0}, {0, 2, 0}, {315, 270, 0}},
                      LookCase{kForward, kRight, {0, 0, 270}},       // up leaning right: rolled
                      LookCase{kUp, kUp, {270, 0, 0}},               // forward along up: right stays right
                      LookCase{kDown, kUp, {90, 0, 0}},
                      LookCase{{0, 1, 1}, {0, 2, 2}, {315, 0, 0}},
                      LookCase{kRight, kRight, {0, 90, 0}},
                      LookCase{kForward, {0, 0, 0}, {0, 0, 0}},
                      LookCase{{0, 0, 0}, kUp, {0, 0, 0}}));         // no direction: identity

TEST(Rotations, LookRotationAlongATiltedUpKeepsRightNearestToPlusX) {
    const glm::vec3 d = glm::normalize(glm::vec3(1, 1, 1));
    const glm::quat q = lookRotation(d, d * 2.f);
    EXPECT_TRUE(vecNear(rotateVector(q, kForward), d));
    // The right axis is +x with its part along d removed: (1, 0, 0) - (1, 1, 1) / 3 = (2, -1, -1)
    // / 3.
    EXPECT_TRUE(vecNear(rotateVector(q, kRight), glm::normalize(glm::vec3(2, -1, -1))));
}

TEST(Rotations, SlerpTakesTheShortArcAndClampsT) {
    const glm::quat yaw90 = fromEuler({0, 90, 0});
    const glm::quat identity(1, 0, 0, 0);
    EXPECT_TRUE(sameRotation(slerp(identity, yaw90, 0.5f), fromEuler({0, 45, 0})));
    EXPECT_TRUE(sameRotation(slerp(identity, -yaw90, 0.5f), fromEuler({0, 45, 0})));  // same target, other sign
    EXPECT_TRUE(sameRotation(slerp(identity, yaw90, 2.f), yaw90));
    // For such a small arc the usual slerp formula divides by a sine close to zero, so this checks
    // that halving still works.
    EXPECT_TRUE(sameRotation(slerp(identity, fromEuler({0, 0.01f, 0}), 0.5f), fromEuler({0, 0.005f, 0})));
}

TEST(Rotations, RotateTowardsStepsByAtMostTheGivenAngle) {
    const glm::quat from(1, 0, 0, 0), to = fromEuler({0, 90, 0});
    EXPECT_NEAR(angleBetween(from, to), 90.f, 1e-4f);
    // Negating the quaternion leaves the rotation as it was, so the angle is 90 and not 270.
    EXPECT_NEAR(angleBetween(from, -to), 90.f, 1e-4f);
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 30.f), fromEuler({0, 30, 0})));
    // Exact equality: a step larger than the gap must return the target itself, so that callers
    // can compare for arrival.
    EXPECT_EQ(rotateTowards(from, to, 200.f), to);
    // A negative step does not turn away from the target, it stays put.
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, -5.f), from));
    // With no gap left, scaling the step by the gap would be 0 / 0.
    EXPECT_EQ(rotateTowards(to, to, 0.f), to);
}

TEST(Angles, AngleBetweenIsUnsignedAndPreciseForSmallAngles) {
    struct Case { glm::vec3 a, b; float degrees; };
    // The last case is an angle of 1e-4 radians. Its cosine is about 1 - 5e-9, which rounds to 1
    // in float, so an acos of the dot product would return 0. A zero vector on either side counts
    // as angle 0.
    for (const Case& c : {Case{kForward, kRight, 90}, Case{kForward, kBack, 180}, Case{kForward, kForward * 3.f, 0},
                          Case{kForward, {1, 0, 1}, 45}, Case{{0, 0, 0}, kForward, 0}, Case{kForward, {0, 0, 0}, 0},
                          Case{{-1, 0, 0}, {0, 0, 0}, 0}, Case{kForward, {1e-4f, 0, 1}, 0.005729578f}})
        EXPECT_NEAR(angleBetween(c.a, c.b), c.degrees, 1e-6f * std::max(1.f, c.degrees))
            << "(" << c.a.x << "," << c.a.y << "," << c.a.z << ") vs (" << c.b.x << "," << c.b.y << "," << c.b.z << ")";
}

TEST(Angles, SignedAngleFollowsTheYawConvention) {
    struct Case { glm::vec3 from, to, axis; float degrees; };
    // Only the part perpendicular to the axis counts: {1, 5, 1} about up becomes (1, 0, 1), which
    // is 45 degrees. Reversing the axis flips the sign, and a half turn reports +180 from either
    // side. A zero axis, or a vector along the axis, leaves nothing to measure and gives 0.
    for (const Case& c : {Case{kForward, kRight, kUp, 90}, Case{kForward, kLeft, kUp, -90},
                          Case{kForward, kBack, kUp, 180}, Case{kForward, {-1e-8f, 0, -1}, kUp, 180},  // -180 in float
                          Case{kForward, kRight, kDown, -90},
                          Case{kForward, {1, 5, 1}, kUp, 45},  // measured about the axis only
                          Case{kRight, kBack, {0, 3, 0}, 90}, Case{kForward, kRight, {0, 0, 0}, 0},
                          Case{kUp, kRight, kUp, 0}})
        EXPECT_NEAR(signedAngle(c.from, c.to, c.axis), c.degrees, 1e-4f) << c.degrees;
    // Consistent with fromEuler: the yaw that turns forward onto a direction.
    const glm::vec3 dir = rotateVector(fromEuler({0, -130, 0}), kForward);
    // Unlike the table, this ties the sign to what fromEuler does, so the two cannot drift apart.
    EXPECT_NEAR(signedAngle(kForward, dir, kUp), -130.f, 1e-4f);
}

TEST(Angles, DeltaAngleAndRepeatWrap) {
    struct Case { float a, b, delta; };
    // The result lies in (-180, 180]: going from 0 to 181 is shorter backwards, -179, while both
    // 180 and -180 come out as 180. Whole turns drop out, so 0 to 540 is 180.
    for (const Case& c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{180, 0, 180},
                          Case{0, -180, 180}, Case{0, 540, 180}, Case{720, 1, 1}, Case{0, 181, -179}})
        EXPECT_FLOAT_EQ(deltaAngle(c.a, c.b), c.delta) << c.a << " -> " << c.b;

    struct RepeatCase { float t, length, result; };
    // Negative values wrap upwards, -1 in 360 giving 359. For -1e-6 the sum 360 - 1e-6 rounds to
    // 360 in float, which is outside the range and must become 0. A zero length gives 0 too.
    for (const RepeatCase& c : {RepeatCase{-1, 360, 359}, RepeatCase{720, 360, 0}, RepeatCase{370, 360, 10},
                                RepeatCase{-0.5f, 1, 0.5f}, RepeatCase{5, 0, 0}, RepeatCase{-1e-6f, 360, 0}})
        EXPECT_FLOAT_EQ(repeat(c.t, c.length), c.result) << c.t << " in " << c.length;
}

TEST(Scalars, InterpolationHelpersClampAndHandleEqualEnds) {
    EXPECT_EQ(clamp01(-1.f), 0.f);
    EXPECT_EQ(clamp01(0.25f), 0.25f);
    EXPECT_EQ(clamp01(3.f), 1.f);
    EXPECT_EQ(lerp(0.f, 10.f, 0.25f), 2.5f);
    EXPECT_EQ(lerp(0.f, 10.f, 2.f), 10.f);
    EXPECT_EQ(lerp(4.f, 2.f, -1.f), 4.f);
    EXPECT_EQ(inverseLerp(0.f, 10.f, 5.f), 0.5f);
    // Reversed ends are allowed: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(inverseLerp(10.f, 0.f, 2.5f), 0.75f);
    EXPECT_EQ(inverseLerp(0.f, 10.f, 20.f), 1.f);
    // Equal ends would divide by zero; the result is defined as 0.
    EXPECT_EQ(inverseLerp(2.f, 2.f, 5.f), 0.f);
}

TEST(Vectors, SafeNormalizeGivesZeroForTinyVectors) {
    EXPECT_EQ(safeNormalize(glm::vec3(0)), glm::vec3(0));
    // Not zero, but so short that its direction would be mostly noise, so it is treated as zero.
    EXPECT_EQ(safeNormalize(glm::vec3(1e-7f, 0, 0)), glm::vec3(0));
    EXPECT_TRUE(vecNear(safeNormalize(glm::vec3(3, 4, 0)), {0.6f, 0.8f, 0}));
    EXPECT_EQ(safeNormalize(glm::vec2(0)), glm::vec2(0));
    EXPECT_EQ(safeNormalize(glm::vec2(0, 2)), glm::vec2(0, 1));
}

TEST(Vectors, MoveTowardsStopsExactlyOnTheTarget) {
    const glm::vec3 target(3, 4, 0);
    EXPECT_EQ(moveTowards(glm::vec3(0), target, 10.f), target);
    // The distance is exactly 5, so a step equal to it must land on the target without rounding.
    EXPECT_EQ(moveTowards(glm::vec3(0), target, 5.f), target);
    EXPECT_TRUE(vecNear(moveTowards(glm::vec3(0), target, 1.f), {0.6f, 0.8f, 0}));
    // Already there: the direction to the target has no length to divide by.
    EXPECT_EQ(moveTowards(target, target, 1.f), target);

    EXPECT_EQ(moveTowards(0.f, 10.f, 3.f), 3.f);
    EXPECT_EQ(moveTowards(0.f, 10.f, 30.f), 10.f);
    EXPECT_EQ(moveTowards(10.f, 0.f, 3.f), 7.f);
    EXPECT_EQ(moveTowards(5.f, 5.f, 1.f), 5.f);
}

// The two parts must add up to the vector for any normal. For skew, project gives (1.5, 1.5, 0)
// and the plane part is (-0.5, 0.5, 3). A zero normal keeps that rule: nothing lies along it, so
// the plane part is the whole vector.
TEST(Vectors, ProjectionsSplitAVectorAlongANormal) {
    const glm::vec3 v(1, 2, 3);
    EXPECT_TRUE(vecNear(projectOnPlane(v, {0, 2, 0}), {1, 0, 3}));  // normal need not be unit
    EXPECT_TRUE(vecNear(project(v, {0, 2, 0}), {0, 2, 0}));
    const glm::vec3 skew(1, 1, 0);
    EXPECT_TRUE(vecNear(projectOnPlane(v, skew) + project(v, skew), v));
    EXPECT_NEAR(glm::dot(projectOnPlane(v, skew), skew), 0.f, 1e-5f);
    EXPECT_EQ(projectOnPlane(v, glm::vec3(0)), v);
    EXPECT_EQ(project(v, glm::vec3(0)), glm::vec3(0));

    // Height is ignored: the x gap of 3 and z gap of 4 give 5.
    EXPECT_FLOAT_EQ(horizontalDistance({1, 5, 1}, {4, -3, 5}), 5.f);
    EXPECT_EQ(flatten({1, 5, 2}), glm::vec3(1, 0, 2));
}

TEST(SmoothDamp, ConvergesLikeACriticallyDampedSpringWithoutOvershoot) {
    float value = 0.f, velocity = 0.f;
    const float dt = 1.f / 60.f;
    for (int step = 1; step <= 600; ++step) {
        // The velocity is passed by reference and carried from step to step; a fresh one each time
        // would lose the motion built up so far.
        const float next = smoothDamp(value, 10.f, velocity, 0.3f, dt);
        ASSERT_GE(next, value) << step;
        ASSERT_LE(next, 10.f) << step;
        value = next;
        // x(t) = 10 - 10 (1 + wt) e^(-wt) with w = 2 / smoothTime: 5.94 at t = smoothTime.
        if (step == 18) {
            EXPECT_NEAR(value, 5.94f, 0.1f);
        }
    }
    EXPECT_NEAR(value, 10.f, 1e-3f);
    EXPECT_NEAR(velocity, 0.f, 1e-2f);

    float fast = 100.f;  // would carry it far past the target in one step
    EXPECT_EQ(smoothDamp(0.f, 1.f, fast, 0.3f, 0.1f), 1.f);
    // Clamping to the target must also clear the velocity, or the next step would be carried past
    // it.
    EXPECT_EQ(fast, 0.f);

    float still = 2.f;
    // A zero time step changes neither the value nor the velocity, where dividing by it would give
    // NaN or infinity.
    EXPECT_EQ(smoothDamp(3.f, 1.f, still, 0.3f, 0.f), 3.f);
    EXPECT_EQ(still, 2.f);
}

TEST(SmoothDamp, VectorVersionApproachesAlongTheWayWithoutOvershoot) {
    const glm::vec3 start(0), target(10, 0, -5);
    glm::vec3 position = start, velocity(0);
    float distance = glm::length(target - position);
    for (int step = 0; step < 600; ++step) {
        position = smoothDamp(position, target, velocity, 0.25f, 1.f / 60.f);
        const float now = glm::length(target - position);
        // The distance may not grow between steps, apart from rounding.
        ASSERT_LE(now, distance + 1e-5f) << step;
        // The product turns negative once the position has passed the target as seen from the
        // start, which the distance alone would not show.
        ASSERT_GE(glm::dot(target - start, target - position), -1e-5f) << step;
        distance = now;
    }
    EXPECT_LT(distance, 1e-3f);

    glm::vec3 fast(100, 0, 0);
    EXPECT_EQ(smoothDamp(glm::vec3(0), glm::vec3(1, 0, 0), fast, 0.3f, 0.1f), glm::vec3(1, 0, 0));
    EXPECT_EQ(fast, glm::vec3(0));
}

}  // namespace

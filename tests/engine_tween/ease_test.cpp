// Easing curves: ends, mirror symmetry and which ones overshoot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/ease.h"

namespace {

using eng::Ease;
using eng::evaluateEase;

// The null pointer is never followed; its type alone picks the name table for Ease. The enum value
// is the index, so it must be below eng::kEaseCount.
std::string nameOf(Ease e) { return std::string(bwEnumNames(static_cast<Ease*>(nullptr))[static_cast<size_t>(e)]); }

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < eng::kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(nameOf(e));
        EXPECT_NEAR(evaluateEase(e, 0.f), 0.f, 1e-6f);
        EXPECT_NEAR(evaluateEase(e, 1.f), 1.f, 1e-6f);
    }
}

// Out is In turned about the centre. For a quadratic pair at t = 0.25, In gives 0.5625 at 0.75, so
// Out must give 0.4375.
TEST(Ease, InAndOutMirrorEachOtherAndInOutIsSymmetric) {
    struct Family {
        Ease in, out, inOut;
    };
    for (Family f : {Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}, Family{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                     Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}, Family{Ease::InBack, Ease::OutBack, Ease::InOutBack}}) {
        SCOPED_TRACE(nameOf(f.in));
        // Steps of 0.125 are exact in binary, so the loop reaches exactly 1 and tests both ends.
        for (float t = 0.f; t <= 1.f; t += 0.125f) {
            EXPECT_NEAR(evaluateEase(f.out, t), 1.f - evaluateEase(f.in, 1.f - t), 1e-5f) << t;
            EXPECT_NEAR(evaluateEase(f.inOut, t), 1.f - evaluateEase(f.inOut, 1.f - t), 1e-5f) << t;
        }
        EXPECT_NEAR(evaluateEase(f.inOut, 0.5f), 0.5f, 1e-6f);
        EXPECT_LT(evaluateEase(f.in, 0.25f), 0.25f);  // slow start
        EXPECT_GT(evaluateEase(f.out, 0.25f), 0.25f); // quick start
    }
}

// Samples each curve at 101 points and ties two properties together: the Back curves leave 0 to 1
// and turn back, and the others do neither.
TEST(Ease, OnlyBackCurvesLeaveTheRange) {
    for (int i = 0; i < eng::kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        // The limits start at the allowed range, so they move only when a value falls outside it.
        float lo = 0.f, hi = 1.f, previous = 0.f;
        bool monotone = true;
        for (int k = 0; k <= 100; ++k) {
            const float v = evaluateEase(e, static_cast<float>(k) / 100.f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            monotone = monotone && v >= previous - 1e-6f;
            previous = v;
        }
        // The checks below work both ways: a new overshooting curve fails until it is listed here,
        // and a listed curve that stays in range fails too.
        const bool back = e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack;
        SCOPED_TRACE(nameOf(e));
        EXPECT_EQ(back, lo < -0.01f || hi > 1.01f);
        EXPECT_EQ(!back, monotone);
    }
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.05f);
    // InOutBack goes past both ends, below 0 early and above 1 late. The range check above would
    // accept either one alone.
    EXPECT_LT(evaluateEase(Ease::InOutBack, 0.1f), 0.f);
    EXPECT_GT(evaluateEase(Ease::InOutBack, 0.9f), 1.f);
}

}  // namespace

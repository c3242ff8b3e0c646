// Physics-step pacing and the clocks.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "tests/support/test_world.h"

using testing_support::TestWorld;

namespace {

// Keeps the delta read inside the last step, because deltaTime() gives the frame's delta again
// once the step is over.
struct StepCounter : eng::Component {
    int steps = 0;
    float lastDelta = 0;
    void onFixedUpdate() override {
        ++steps;
        lastDelta = time().deltaTime();
    }
};

struct Loop : ::testing::Test {
    TestWorld tw;
    StepCounter* counter = nullptr;
    void SetUp() override {
        counter = tw.scene().createObject("C")->addComponent<StepCounter>();
        // One frame runs before the count is zeroed, so steps taken while the component starts up
        // don't leak into a test.
        tw.frames(1);
        counter->steps = 0;
    }
};

TEST_F(Loop, StepsFollowScaledTime) {
    struct Case {
        float timeScale, fixedDelta;
        int frames, expectedSteps;
    };
    for (Case c : {Case{1.f, 0.02f, 60, 50}, Case{0.5f, 0.02f, 60, 25}, Case{0.f, 0.02f, 60, 0}, Case{1.f, 0.f, 60, 0},
                   Case{1.f, -1.f, 60, 0}, Case{2.f, 0.01f, 30, 100}}) {
        counter->steps = 0;
        tw->time().setTimeScale(c.timeScale);
        tw->time().setFixedDeltaTime(c.fixedDelta);
        tw.frames(c.frames);
        // Default frames last 1/60 s, so 60 of them at scale 0.5 give 0.5 s, or 25 steps of 0.02
        // s. The tolerance of one allows for time left over between steps. A zero or negative step
        // length must give no steps.
        EXPECT_NEAR(counter->steps, c.expectedSteps, 1) << "scale " << c.timeScale << " step " << c.fixedDelta;
    }
}

TEST_F(Loop, DeltaInsideAStepIsTheStepLengthAndChangesApplyAtOnce) {
    tw->time().setFixedDeltaTime(0.01f);
    tw.frames(2);
    EXPECT_FLOAT_EQ(counter->lastDelta, 0.01f);
    EXPECT_FLOAT_EQ(tw->time().deltaTime(), 1.f / 60.f);
}

TEST_F(Loop, LongFramesAreClampedSoPhysicsDoesNotSpiral) {
    tw.frames(1, 10.f);
    EXPECT_LE(counter->steps, 8);
    EXPECT_LT(tw->time().unscaledDeltaTime(), 1.f);
}

TEST_F(Loop, ClocksAdvanceScaledAndReal) {
    double t0 = tw->time().time(), r0 = tw->time().realtime();
    tw->time().setTimeScale(0.25f);
    tw.frames(60);
    // 60 frames of 1/60 s make one real second, and a quarter of that at scale 0.25.
    EXPECT_NEAR(tw->time().time() - t0, 0.25, 1e-4);
    EXPECT_NEAR(tw->time().realtime() - r0, 1.0, 1e-4);
}

}  // namespace

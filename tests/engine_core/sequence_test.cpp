// Timed sequences: waits on each clock, stopping, and owners that go away.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/sequence/sequence.h"
#include "tests/support/test_world.h"

using testing_support::TestWorld;

namespace {

struct Runner : eng::Component {
    std::vector<std::string> steps;
    // Both parameters are taken by value because a coroutine keeps its parameters in its frame; a
    // reference to a caller's temporary would dangle once the first wait suspends.
    eng::Sequence waitThen(eng::Wait w, std::string name) {
        steps.push_back(name + ":begin");
        co_await std::move(w);
        steps.push_back(name + ":end");
    }
    eng::Sequence forever() {
        for (;;) {
            steps.push_back("tick");
            co_await eng::wait::nextFrame();
        }
    }
    // Waits a frame before throwing, so the exception leaves a resumed sequence and not the
    // startSequence call.
    eng::Sequence failing() {
        co_await eng::wait::nextFrame();
        throw eng::NullReferenceError("gone");
    }
};

struct Sequences : ::testing::Test {
    TestWorld tw;
    Runner* r = nullptr;
    void SetUp() override {
        r = tw.scene().createObject("R")->addComponent<Runner>();
        tw.frames(1);
    }
    // Counts frames from 1 and looks after each one, so a step already recorded still costs a
    // frame and returns 1. Gives -1 when the limit runs out.
    int framesUntil(const std::string& step, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            tw.frames(1);
            if (std::find(r->steps.begin(), r->steps.end(), step) != r->steps.end()) return i;
        }
        return -1;
    }
};

TEST_F(Sequences, FirstStepRunsAtOnceAndZeroWaitResumesOnALaterFrame) {
    for (float w : {0.f, -1.f}) {
        r->steps.clear();
        r->startSequence(r->waitThen(eng::wait::seconds(w), "z"));
        EXPECT_EQ(r->steps, (std::vector<std::string>{"z:begin"}));
        EXPECT_EQ(framesUntil("z:end"), 1);
    }
}

TEST_F(Sequences, ScaledWaitFollowsTimeScaleAndRealWaitDoesNot) {
    tw->time().setTimeScale(0.f);
    r->startSequence(r->waitThen(eng::wait::seconds(0.5f), "scaled"));
    r->startSequence(r->waitThen(eng::wait::realSeconds(0.5f), "real"));
    // 0.5 s at 60 frames a second is 30 frames. The scaled wait gains nothing from them, so it
    // still needs its full 30 once the scale is back at 1.
    EXPECT_EQ(framesUntil("real:end"), 30);
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "scaled:end"), 0);
    tw->time().setTimeScale(1.f);
    EXPECT_EQ(framesUntil("scaled:end"), 30);
}

TEST_F(Sequences, UntilCondition) {
    bool go = false;
    r->startSequence(r->waitThen(eng::wait::until([&] { return go; }), "c"));
    tw.frames(5);
    EXPECT_EQ(r->steps.size(), 1u);
    go = true;
    EXPECT_EQ(framesUntil("c:end"), 1);
}

TEST_F(Sequences, StopEndsItAndKeepsRunningWhileTheOwnerIsDisabled) {
    auto h = r->startSequence(r->forever());
    r->setEnabled(false);
    tw.frames(3);
    // One tick when started plus one for each of the 3 frames; disabling the owner doesn't hold
    // them back.
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "tick"), 4);
    EXPECT_TRUE(h.isRunning());
    h.stop();
    // Stopping an already stopped sequence must change nothing.
    h.stop();
    tw.frames(3);
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "tick"), 4);
    EXPECT_FALSE(h.isRunning());
}

TEST_F(Sequences, EndsWhenItsOwnerIsDestroyedOrTheSceneUnloads) {
    auto h = r->startSequence(r->forever());
    r->object().destroy();
    tw.frames(2);  // a resumed coroutine of a freed owner would be caught by ASan
    EXPECT_FALSE(h.isRunning());
    auto* r2 = tw->activeScene()->createObject("R2")->addComponent<Runner>();
    auto h2 = r2->startSequence(r2->forever());
    // The old scene goes as the new one is created, so the handle must read as ended with no frame
    // run in between.
    tw->createScene("next");
    EXPECT_FALSE(h2.isRunning());
}

TEST_F(Sequences, AnExceptionEndsTheSequenceAndIsReported) {
    auto h = r->startSequence(r->failing());
    tw.frames(2);
    EXPECT_FALSE(h.isRunning());
    // The throw must end up in the error count instead of escaping from frames().
    EXPECT_EQ(tw->errorCount(), 1);
}

}  // namespace

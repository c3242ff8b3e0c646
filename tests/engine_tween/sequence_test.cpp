// Tween sequences: layout, loops, nesting, ending, and core sequences waiting for tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/log/log.h"
#include "engine/sequence/sequence.h"
#include "tests/engine_tween/tween_fixture.h"

using eng::Ease;
using eng::LoopType;
using eng::Tween;
using eng::TweenSequence;
namespace tween = eng::tween;

namespace tween_test {
namespace {

// Steps a quarter of a second a frame and compares whole value tracks. Quarters are exact in
// binary, which is why the floats can be compared for equality.
TEST_F(TweenFixture, SequenceLaysOutAppendJoinInsertIntervalsAndCallbacks) {
    std::vector<unsigned long long> callbackFrames;
    int completed = 0;
    TweenSequence seq = tween::sequence(*tw);
    seq.append(tween::moveX(*obj, 1.f, 1.f).setEase(Ease::Linear))           // 0 .. 1
        .join(tween::scaleTo(*obj, 2.f, 1.f).setEase(Ease::Linear))          // 0 .. 1
        .insert(0.25f, valueTo(1.f, 0.5f))                                   // 0.25 .. 0.75
        .appendInterval(0.5f)                                                // 1 .. 1.5
        .appendCallback([&] { callbackFrames.push_back(tw->time().frameCount()); })  // 1.5
        .append(tween::moveX(*obj, 3.f, 0.5f).setEase(Ease::Linear))         // 1.5 .. 2
        .onComplete([&] { ++completed; });
    // Only the appended items lengthen the sequence here: 1 + 0.5 + 0.5. The joined and inserted
    // tweens end within the first second.
    EXPECT_FLOAT_EQ(seq.duration(), 2.f);

    std::vector<float> xs, scales, values;
    for (int i = 0; i < 9; ++i) {
        quarters(1);
        xs.push_back(obj->transform().position().x);
        scales.push_back(obj->transform().localScale().x);
        values.push_back(v);
    }
    // The second move starts from where the first one left x, so its halfway frame at 1.75 s reads
    // 2, midway from 1 to 3. The ninth frame is past the end and must change nothing.
    EXPECT_EQ(xs, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, 1.f, 1.f, 2.f, 3.f, 3.f}));
    EXPECT_EQ(scales, (std::vector<float>{1.25f, 1.5f, 1.75f, 2.f, 2.f, 2.f, 2.f, 2.f, 2.f}));
    EXPECT_EQ(values, (std::vector<float>{0.f, 0.5f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(callbackFrames, (std::vector<unsigned long long>{6}));  // at 1.5 s
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(seq.isComplete());
}

// The second loop runs the one-second timeline backwards, so the callback at 0.5 s is passed in
// frame 2 going forward and again in frame 6 coming back.
TEST_F(TweenFixture, YoyoSequencePlaysBackwardsAndPassesItsCallbacksBothWays) {
    int passes = 0;
    TweenSequence seq = tween::sequence(*tw);
    seq.append(valueTo(1.f, 1.f)).insertCallback(0.5f, [&] { ++passes; }).setLoops(2, LoopType::Yoyo);
    std::vector<float> seen;
    std::vector<int> passesSeen;
    for (int i = 0; i < 8; ++i) {
        quarters(1);
        seen.push_back(v);
        passesSeen.push_back(passes);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f}));
    EXPECT_EQ(passesSeen, (std::vector<int>{0, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_TRUE(seq.isComplete());
}

// The second loop must replay each tween from the start value it had in the first. If the first
// tween started from the current 3 instead, frame 5 would read 2, not 0.5.
TEST_F(TweenFixture, RestartingSequenceReplaysItsTweensFromTheirStarts) {
    TweenSequence seq = tween::sequence(*tw);
    seq.append(valueTo(1.f, 0.5f)).append(valueTo(3.f, 0.5f)).join(tween::scaleTo(*obj, 3.f, 0.5f).setEase(Ease::Linear));
    seq.setLoops(2);
    std::vector<float> values, scales;
    for (int i = 0; i < 8; ++i) {
        quarters(1);
        values.push_back(v);
        scales.push_back(obj->transform().localScale().x);
    }
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.f, 2.f, 3.f, 0.5f, 1.f, 2.f, 3.f}));
    // The scale tween begins only in the second half of the loop, yet it is already back at 1 in
    // frame 5. Looping rewinds all the items at once, not each as its turn comes.
    EXPECT_EQ(scales, (std::vector<float>{1.f, 1.f, 2.f, 3.f, 1.f, 1.f, 2.f, 3.f}));  // back to its start with the loop
    EXPECT_TRUE(seq.isComplete());
}

// One pass of the outer sequence takes 0.25 + 0.5 + 0.5 = 1.25 s, five frames. The inner callback
// therefore fires in frames 3 and 8, once for each outer loop.
TEST_F(TweenFixture, NestedSequencePlaysAsOneItemOnEveryLoop) {
    int calls = 0;
    TweenSequence inner = tween::sequence(*tw);
    inner.append(valueTo(1.f, 0.5f)).appendCallback([&] { ++calls; });
    TweenSequence outer = tween::sequence(*tw);
    outer.appendInterval(0.25f).append(inner).append(valueTo(0.f, 0.5f)).setLoops(2);
    std::vector<float> seen;
    std::vector<int> callsSeen;
    for (int i = 0; i < 10; ++i) {
        quarters(1);
        seen.push_back(v);
        callsSeen.push_back(calls);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.f, 0.5f, 1.f, 0.5f, 0.f, 0.f, 0.5f, 1.f, 0.5f, 0.f}));
    EXPECT_EQ(callsSeen, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_TRUE(outer.isComplete());
    EXPECT_TRUE(inner.isComplete());
}

// Once appended, the child is driven by the sequence alone: killing it is refused with a log line,
// and completing the sequence completes it too.
TEST_F(TweenFixture, CompletingASequenceRunsTheRestAndItsTweensFollowIt) {
    bool called = false;
    Tween child = valueTo(2.f, 1.f);
    TweenSequence seq = tween::sequence(*tw);
    seq.append(child).appendCallback([&] { called = true; });
    quarters(1);
    child.kill();  // belongs to the sequence now
    EXPECT_TRUE(child.isRunning());
    EXPECT_TRUE(tw.log->contains("Tweens: a tween inside a sequence ends with its sequence"));
    // Only a quarter of the second has run, so the end value and the callback at 1 s both have to
    // come from this call.
    seq.complete();
    EXPECT_FLOAT_EQ(v, 2.f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(child.isComplete());
}

TEST_F(TweenFixture, APlayingTweenCannotJoinASequence) {
    Tween playing = valueTo(1.f, 1.f);
    quarters(1);
    TweenSequence seq = tween::sequence(*tw);
    seq.append(playing);
    EXPECT_TRUE(tw.log->contains("Tweens: cannot append a tween that is already playing"));
    // The refused tween takes up no time in the sequence. It also keeps its own clock and finishes
    // after the three remaining quarters.
    EXPECT_FLOAT_EQ(seq.duration(), 0.f);
    quarters(3);
    EXPECT_TRUE(playing.isComplete());
    EXPECT_FLOAT_EQ(v, 1.f);
}

// The move loses its target halfway, at 0.25 of 0.5 s. The joined value tween must still run its
// full second, and the loss must not count as an error.
TEST_F(TweenFixture, ASequenceGoesOnWhenOneOfItsTargetsIsDestroyed) {
    eng::Object* doomed = scene.createObject("Doomed");
    TweenSequence seq = tween::sequence(*tw);
    seq.append(tween::moveX(*doomed, 5.f, 0.5f)).join(valueTo(1.f, 1.f));
    quarters(1);
    doomed->destroy();
    quarters(3);
    EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_TRUE(seq.isComplete());
    EXPECT_EQ(tw->errorCount(), 0);
}

struct Waiter : eng::Component {
    std::vector<unsigned long long> resumedAt;
    // The tween handle is taken by value because a coroutine keeps its own copy of such
    // parameters. A reference could dangle by the time the wait ends.
    eng::Sequence waitFor(Tween t) {
        co_await tween::waitFor(t);
        resumedAt.push_back(time().frameCount());
    }
};

// Game time stands still, so both the tweens and the waiting coroutine must advance on real time.
// The frame number stored on waking shows exactly when that happened.
TEST_F(TweenFixture, CoreSequenceWaitsForARealTimeTweenSequenceAtTimeScaleZero) {
    auto* waiter = obj->addComponent<Waiter>();
    tw->time().setTimeScale(0.f);
    bool called = false;
    TweenSequence seq = tween::sequence(*tw);
    seq.append(valueTo(1.f, 0.5f)).appendCallback([&] { called = true; }).append(tween::scaleTo(*obj, 2.f, 0.5f));
    // Set after the items were added, and it has to apply to all of them, or the value would stay
    // at 0.
    seq.setRealTime(true);
    waiter->startSequence(waiter->waitFor(seq));
    quarters(3);
    EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(seq.isRunning());
    // At 0.75 s the first tween and the callback are done but the scale tween is not. The wait is
    // for the whole sequence, not for its first item.
    EXPECT_TRUE(waiter->resumedAt.empty());
    quarters(2);  // the tween ends in frame 4; the sequence pass of frame 5 sees it
    EXPECT_EQ(waiter->resumedAt, (std::vector<unsigned long long>{5}));
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2.f);
}

}  // namespace
}  // namespace tween_test

// Single tweens: timing, loops, clocks, ending, targets and callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "tests/engine_tween/tween_fixture.h"

using eng::Ease;
using eng::LoopType;
using eng::Tween;
namespace tween = eng::tween;

namespace tween_test {
namespace {

// The object starts at x = 1 and has one second to reach 3, so each quarter adds 0.5: 1.5, 2, 2.5,
// 3. Quarter steps have exact binary values, which is why the vectors can be compared with plain
// equality. The fifth step checks that nothing moves, and no second callback runs, after the end.
TEST_F(TweenFixture, MovesOverItsDurationFromTheFrameAfterItIsMadeAndCompletesOnce) {
    obj->transform().setPosition({1, 0, 0});
    int completed = 0;
    Tween t = tween::moveTo(*obj, {3, 0, 0}, 1.f).setEase(Ease::Linear).onComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(t.duration(), 1.f);
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        quarters(1);
        xs.push_back(obj->transform().position().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{1.5f, 2.f, 2.5f, 3.f, 3.f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isRunning());
    EXPECT_TRUE(t.isComplete());
    // A finished tween must also leave the module's count, not merely report itself as complete
    // through its handle.
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenFixture, UsesTheDefaultEaseUnlessTold) {
    // Built directly instead of through valueTo, because that helper sets a linear ease and would
    // hide the default.
    tween::value(*tw, [this] { return v; }, [this](float x) { v = x; }, 1.f, 1.f);
    quarters(2);
    EXPECT_FLOAT_EQ(v, evaluateEase(eng::kDefaultEase, 0.5f));
    // Fails if the default ease maps 0.5 to 0.5, as a linear one does; without it the line above
    // could not tell the two apart.
    EXPECT_NE(v, 0.5f);
}

// Two quarters use up the delay, so at 0.5 s the tween has begun but made no progress and v keeps
// the 6 written meanwhile. Two more quarters cover half of the way from 6 to 10, giving 8. A start
// value read at creation, 0, would have given 5.
TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsReadWhenItBegins) {
    Tween t = valueTo(10.f, 1.f).setDelay(0.5f);
    quarters(1);
    v = 6.f;  // changed while the tween still waits
    quarters(1);
    EXPECT_FLOAT_EQ(v, 6.f);
    EXPECT_TRUE(t.isRunning());
    quarters(2);
    EXPECT_FLOAT_EQ(v, 8.f);  // halfway from 6
    quarters(2);
    EXPECT_FLOAT_EQ(v, 10.f);
    EXPECT_TRUE(t.isComplete());
}

// One row of the loop table. Each loop lasts half a second, so two entries of `expected` cover one
// loop, and entries beyond the last loop check that the final value holds.
struct LoopCase {
    LoopType type;
    int loops;
    std::vector<float> expected;  // v after each quarter second
};

TEST_F(TweenFixture, LoopKinds) {
    // Restart jumps back to 0 for each loop. Yoyo turns round, so three loops end at 1 but two end
    // at 0. Incremental starts each loop where the last one ended, so three loops of +1 reach 3.
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 3, {0.5f, 1.f, 0.5f, 1.f, 0.5f, 1.f, 1.f}},
        {LoopType::Yoyo, 3, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 1.f}},
        {LoopType::Yoyo, 2, {0.5f, 1.f, 0.5f, 0.f, 0.f, 0.f, 0.f}},
        {LoopType::Incremental, 3, {0.5f, 1.f, 1.5f, 2.f, 2.5f, 3.f, 3.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.loops));
        // The tween reads its start from v, so the value left by the previous case must be cleared
        // before the new one begins.
        v = 0.f;
        int completed = 0;
        // The callback refers to a counter local to this pass. Every row has enough steps to
        // finish its tween, so the callback has run before the counter goes out of scope.
        Tween t = valueTo(1.f, 0.5f).setLoops(c.loops, c.type).onComplete([&] { ++completed; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            quarters(1);
            seen.push_back(v);
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(t.isComplete());
    }
}

TEST_F(TweenFixture, InfiniteLoopsKeepRunningAndCompleteAtTheEndOfTheCurrentLoop) {
    int completed = 0;
    Tween t = valueTo(1.f, 1.f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completed; });
    // Loops count from zero and the odd ones run from 1 back to 0, so a quarter into loop 11 gives
    // 1 - 0.25 = 0.75.
    quarters(45);  // 11.25 s: a quarter into loop 11, which plays backwards
    EXPECT_TRUE(t.isRunning());
    EXPECT_FLOAT_EQ(v, 0.75f);
    t.complete();
    EXPECT_FLOAT_EQ(v, 0.f);  // a backward loop ends at the start value
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenFixture, RealTimeTweensRunWhileTheTimeScaleIsZeroAndScaledOnesWait) {
    float r = 0.f;
    Tween real = tween::value(*tw, [&] { return r; }, [&](float x) { r = x; }, 1.f, 1.f).setEase(Ease::Linear).setRealTime(true);
    Tween scaled = valueTo(1.f, 1.f);
    // Stepping still passes a quarter second of real time per frame. With scale 0 only the
    // real-time tween advances, to 0.5. With scale 0.5 the next half second finishes it, while the
    // scaled tween gains 0.5 * 0.5 = 0.25.
    tw->time().setTimeScale(0.f);
    quarters(2);
    EXPECT_FLOAT_EQ(r, 0.5f);
    EXPECT_FLOAT_EQ(v, 0.f);
    tw->time().setTimeScale(0.5f);
    quarters(2);
    EXPECT_FLOAT_EQ(r, 1.f);
    EXPECT_TRUE(real.isComplete());
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_TRUE(scaled.isRunning());
}

TEST_F(TweenFixture, CompleteJumpsToTheEndWithItsCallbackAndKillStopsWithout) {
    int completedA = 0, completedB = 0;
    float b = 0.f;
    Tween a = valueTo(4.f, 1.f).onComplete([&] { ++completedA; });
    Tween k = tween::value(*tw, [&] { return b; }, [&](float x) { b = x; }, 4.f, 1.f).setEase(Ease::Linear).onComplete([&] { ++completedB; });
    // Brings both values to 4 * 0.25 = 1, so the next two calls show the difference: complete()
    // writes the end value 4, and kill() leaves b at 1.
    quarters(1);
    a.complete();
    k.kill();
    EXPECT_FLOAT_EQ(v, 4.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(completedA, 1);
    EXPECT_EQ(completedB, 0);
    EXPECT_TRUE(a.isComplete());
    EXPECT_FALSE(k.isComplete());
    EXPECT_FALSE(k.isRunning());
    // Long enough for the killed tween to have run out its full second, had it still been stepped.
    quarters(4);
    EXPECT_FLOAT_EQ(b, 1.f);
    // Old handles are harmless.
    a.complete();
    k.kill(true);
    // Settings made through a handle whose tween has ended are ignored: the loops do not revive it
    // and the new callback does not run.
    k.setEase(Ease::InQuad).setLoops(3).onComplete([&] { ++completedB; });
    EXPECT_EQ(completedA, 1);
    EXPECT_EQ(completedB, 0);
    // A default-made handle refers to no tween; it accepts kill() and reports that it is not
    // running.
    Tween none;
    none.kill();
    EXPECT_FALSE(none.isRunning());
}

struct Owner : eng::Component {
    float value = 0.f;
};

// The move tween is tied to obj by moveTo itself, while the value tween needs setTarget. Its
// lambdas hold a raw pointer to the component, so that tie is what stops them being called once
// the component is gone.
TEST_F(TweenFixture, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    Owner* owner = obj->addComponent<Owner>();
    int calls = 0;
    Tween move = tween::moveTo(*obj, {5, 0, 0}, 1.f).onComplete([&] { ++calls; });
    Tween value = tween::value(*tw, [owner] { return owner->value; }, [owner](float x) { owner->value = x; }, 1.f, 1.f)
                      .setTarget(owner)
                      .onComplete([&] { ++calls; })
                      .onUpdate([&] { ++calls; });
    quarters(1);
    // The onUpdate callback has already counted the first step, so the final check compares
    // against this snapshot rather than zero.
    const int callsBefore = calls;
    obj->destroy();
    quarters(1);       // still advanced in this frame, destroyed at its end
    value.complete();  // its target is gone: ends without a callback or a write
    quarters(4);
    EXPECT_FALSE(move.isRunning());
    EXPECT_FALSE(value.isRunning());
    EXPECT_FALSE(value.isComplete());
    EXPECT_EQ(calls, callsBefore + 1);  // only the onUpdate of the frame it was still alive
    EXPECT_EQ(tw->errorCount(), 0);
}

TEST_F(TweenFixture, KillAllAndCompleteAllByTarget) {
    eng::Object* other = scene.createObject("Other");
    Owner* owner = other->addComponent<Owner>();
    int completed = 0;
    auto count = [&] { ++completed; };
    Tween mine = tween::scaleTo(*obj, 2.f, 1.f).onComplete(count);
    Tween theirs = tween::scaleTo(*other, 2.f, 1.f).onComplete(count);
    // Targets the component and not the object that holds it. That is why killAll on the owner
    // later ends this tween alone and leaves the scale tween on the same object running.
    Tween ownedByComponent = valueTo(1.f, 1.f).setTarget(owner).onComplete(count);
    eng::TweenSequence seq = tween::sequence(*tw);
    seq.append(tween::moveX(*obj, 1.f, 1.f)).onComplete(count);

    EXPECT_EQ(tween::completeAll(*obj), 2);  // its own tween and the sequence holding one of its tweens
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2.f);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 1.f);
    EXPECT_TRUE(theirs.isRunning());
    EXPECT_EQ(tween::killAll(*owner), 1);
    EXPECT_FALSE(ownedByComponent.isRunning());
    EXPECT_TRUE(theirs.isRunning());
    // One is left by now: two were completed through obj and one was killed through the owner.
    // Killing runs no completion callback, so the counter stays at 2.
    EXPECT_EQ(tween::killAll(*tw), 1);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(theirs.isRunning());
    EXPECT_TRUE(mine.isComplete());
}

TEST_F(TweenFixture, CallbacksMayEndTweensAndStartNewOnes) {
    // Declared before the callback that assigns it, since the lambda captures by reference and the
    // checks below read the handle after the callback has returned.
    Tween second;
    Tween first = valueTo(1.f, 0.5f);
    first.onComplete([&] {
        first.kill();             // already ending: harmless
        tween::killAll(*tw);      // ends the others
        // Made after killAll, so it is not among the tweens that call ends. It reads v = 1 as its
        // start and runs down to 0; v is still 1 after this frame because the new tween is not
        // advanced in it.
        second = valueTo(0.f, 0.5f);
    });
    Tween other = tween::scaleTo(*obj, 3.f, 10.f);
    Tween selfKilling = tween::moveX(*obj, 3.f, 10.f);
    // Ends the tween from inside its own update, on its first step, long before its ten seconds
    // are up.
    selfKilling.onUpdate([&] { selfKilling.kill(); });
    quarters(2);
    EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_TRUE(first.isComplete());
    EXPECT_FALSE(other.isRunning());
    EXPECT_FALSE(selfKilling.isRunning());
    EXPECT_TRUE(second.isRunning());
    quarters(1);  // the new tween starts the frame after it was made
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenFixture, RotateToTakesTheShortWayAndRotateByTheWholeWay) {
    // From 350 to 10 degrees is 20 the short way, so halfway lies at 0. Going the long way round
    // would put the halfway point at 180.
    obj->transform().setEulerAngles({0, 350, 0});
    tween::rotateTo(*obj, {0, 10, 0}, 1.f).setEase(Ease::Linear);
    quarters(2);
    EXPECT_LT(eng::angleBetween(obj->transform().rotation(), eng::fromEuler({0, 0, 0})), 0.1f);

    eng::Object* spinner = scene.createObject("Spinner");
    // A full turn ends where it began, so only the check at half time, 180 degrees, proves that it
    // turned at all.
    tween::localRotateBy(*spinner, {0, 360, 0}, 1.f).setEase(Ease::Linear);
    quarters(2);
    EXPECT_LT(eng::angleBetween(spinner->transform().localRotation(), eng::fromEuler({0, 180, 0})), 0.1f);
    quarters(2);
    EXPECT_LT(eng::angleBetween(spinner->transform().localRotation(), eng::fromEuler({0, 0, 0})), 0.1f);
}

TEST_F(TweenFixture, PathMovesAtAnEvenSpeedThroughItsPoints) {
    // 1 unit up, then 3 units along x: a quarter of the time reaches the corner.
    tween::movePath(*obj, {{0, 1, 0}, {3, 1, 0}}, 1.f).setEase(Ease::Linear);
    quarters(1);
    EXPECT_NEAR(glm::length(obj->transform().position() - glm::vec3(0, 1, 0)), 0.f, 1e-5f);
    // Three quarters of the 4 units is 3: one up to the corner and two along x, hence (2, 1, 0).
    quarters(2);
    EXPECT_NEAR(glm::length(obj->transform().position() - glm::vec3(2, 1, 0)), 0.f, 1e-5f);
    quarters(1);
    EXPECT_NEAR(glm::length(obj->transform().position() - glm::vec3(3, 1, 0)), 0.f, 1e-5f);
}

// Five tweens share one object and each writes a single axis. The shorter scales end early, and
// their axes must keep 3 and 4 while scaleX goes on writing until the full second.
TEST_F(TweenFixture, SingleAxisTweensCombine) {
    tween::scaleX(*obj, 2.f, 1.f);
    tween::scaleY(*obj, 3.f, 0.5f);
    tween::scaleZ(*obj, 4.f, 0.25f);
    tween::moveY(*obj, 5.f, 1.f).setEase(Ease::Linear);
    tween::moveX(*obj, -1.f, 1.f).setEase(Ease::Linear);
    quarters(4);
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(2, 3, 4));
    EXPECT_EQ(obj->transform().position(), glm::vec3(-1, 5, 0));
}

TEST_F(TweenFixture, ColourFadeKeepsTheColourAndBackEaseOvershoots) {
    glm::vec4 c(0.2f, 0.4f, 0.6f, 1.f);
    tween::fadeColour(*tw, [&] { return c; }, [&](glm::vec4 x) { c = x; }, 0.f, 1.f).setEase(Ease::Linear);
    quarters(1);
    // The fade changes alpha only, so it must pick up the current colour on each step. Reusing the
    // colour seen at the start would put red back to 0.2. Alpha falls from 1 to 0.5 in the two
    // quarters.
    c.r = 0.9f;  // someone else changes the colour meanwhile
    quarters(1);
    EXPECT_EQ(c, glm::vec4(0.9f, 0.4f, 0.6f, 0.5f));

    float peak = 0.f;
    // The callback runs after v is written, so peak sees each new value. Only four samples are
    // taken and the last is 1, so the overshoot must show in an earlier one.
    valueTo(1.f, 1.f).setEase(Ease::OutBack).onUpdate([&] { peak = std::max(peak, v); });
    quarters(4);
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(v, 1.f);
}

}  // namespace
}  // namespace tween_test

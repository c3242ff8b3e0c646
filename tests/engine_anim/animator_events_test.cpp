// Animation events: once per pass of their time, in order, on the operations of the animator's
// own object; never from a disabled animator.
#include <gtest/gtest.h>

#include "tests/engine_anim/anim_fixture.h"

using Calls = std::vector<std::string>;

namespace anim_test {
namespace {

// Plays small clips on the fixture's hero, steps time by hand and compares the calls its probe
// recorded. A frame moves the clip time on, and the events it passes call operations by name; Mark
// adds the frame number, counted from 1, so the tests see both order and moment. Steps and event
// times are binary fractions, which add up exactly, so an event can fall right on a frame's end.
// The marks below are listed out of order on purpose of no rule but time: D comes first and fires
// last.
const char* kMarks = R"({"length": 1, "events": [
    {"time": 1.0, "function": "Mark", "argument": "D"},
    {"time": 0.25, "function": "Mark", "argument": "A"},
    {"time": 0.375, "function": "Mark", "argument": "B"},
    {"time": 0.5, "function": "Mark", "argument": "C"}]})";

TEST_F(AnimFixture, EventsFireOnceAtTheirTimeAndAllThatOneFramePasses) {
    playing(kMarks);
    frames(3, 1.f / 16);
    EXPECT_EQ(probe->calls, Calls{});
    frames(1, 1.f / 16);  // t = 0.25
    EXPECT_EQ(probe->calls, Calls{"A@4"});
    // A lies at 0.25, where this frame begins, and must not fire again: a frame includes its end
    // time but not its start.
    frames(1, 5.f / 16);  // one long frame: 0.25 -> 0.5625 passes B and C
    EXPECT_EQ(probe->calls, (Calls{"A@4", "B@5", "C@5"}));
    frames(7, 1.f / 16);  // t = 1, the end of the clip
    EXPECT_EQ(probe->calls, (Calls{"A@4", "B@5", "C@5", "D@12"}));
    frames(30, 1.f / 16);  // a clip that does not loop holds its end
    EXPECT_EQ(probe->calls.size(), 4u);
}

TEST_F(AnimFixture, LoopingEventsFireOnEveryLoopEvenWhenOneFrameSpansLoops) {
    eng::Animator* a = playing(R"({"length": 0.5, "loop": true, "events": [
        {"time": 0, "function": "Mark", "argument": "start"},
        {"time": 0.25, "function": "Mark", "argument": "mid"}]})");
    // Clip time goes 0.125, 0.25, 0.375, 0.5. The event at 0 fires in the first frame although
    // play begins on it, and again in frame 4, when the loop comes round.
    frames(4, 1.f / 8);
    EXPECT_EQ(probe->calls, (Calls{"start@1", "mid@2", "start@4"}));
    probe->calls.clear();
    a->setSpeed(4.f);
    frames(1, 1.f / 4);  // 0.5 -> 1.5 of clip time: two whole loops in one frame
    // The events passed lie at 0.75, 1.0, 1.25 and 1.5; the start at 0.5 already fired in frame 4.
    EXPECT_EQ(probe->calls, (Calls{"mid@5", "start@5", "mid@5", "start@5"}));
}

TEST_F(AnimFixture, TimeScaleZeroFreezesTheAnimator) {
    eng::Animator* a = playing(kMarks);
    tw->time().setTimeScale(0.f);
    frames(20, 1.f / 16);
    EXPECT_EQ(probe->calls, Calls{});
    EXPECT_EQ(a->normalizedTime(), 0.f);
    tw->time().setTimeScale(1.f);
    frames(4, 1.f / 16);
    // Frames are counted even while time stands still, so A comes at 20 + 4 = 24.
    EXPECT_EQ(probe->calls, Calls{"A@24"});
}

TEST_F(AnimFixture, EventsCallOperationsByNameOnEveryComponentOfTheObjectThatHasThem) {
    auto* other = hero->addComponent<OtherProbe>();
    auto* onChild = body->addComponent<OtherProbe>();
    playing(R"({"length": 1, "loop": true, "events": [
        {"time": 0.25, "function": "Hit"},
        {"time": 0.5, "function": "Count", "argument": 3},
        {"time": 0.75, "function": "Missing"}]})");
    // Nine steps of 0.25 reach 2.25, so Hit fires at 0.25, 1.25 and 2.25, Count at 0.5 and 1.5,
    // and Missing twice.
    frames(9, 1.f / 4);  // two loops and a bit
    EXPECT_EQ(probe->calls, (Calls{"Hit", "Count 3", "Hit", "Count 3", "Hit"}));
    EXPECT_EQ(other->hits, 3);
    EXPECT_EQ(onChild->hits, 0);  // only the animator's own object
    // A function nothing has is one content warning, however often it fires.
    EXPECT_EQ(logCount("Animation event \"Missing\" at 0.750000 s of anim/c.clip.json: no component of \"Hero\""), 1);
    EXPECT_EQ(tw->errorCount(), 0);
}

TEST_F(AnimFixture, ADisabledAnimatorFiresNothingAndStartsAfreshWhenEnabled) {
    eng::Animator* a = playing(kMarks);
    frames(4, 1.f / 16);
    EXPECT_EQ(probe->calls, Calls{"A@4"});
    a->setEnabled(false);
    frames(20, 1.f / 16);
    EXPECT_EQ(probe->calls, Calls{"A@4"});
    hero->setActive(false);
    // Enabling the component is not enough while its object is inactive, so the next 20 frames
    // stay silent.
    a->setEnabled(true);
    frames(20, 1.f / 16);
    EXPECT_EQ(probe->calls, Calls{"A@4"});
    hero->setActive(true);
    frames(4, 1.f / 16);
    // 44 frames have gone by before the last four. Had the clip resumed at 0.25 instead of 0, B
    // would have fired at frame 46 and A not at all.
    EXPECT_EQ(probe->calls, (Calls{"A@4", "A@48"}));
}

TEST_F(AnimFixture, TheStateBlendingOutStillFiresItsEvents) {
    write("anim/idle.clip.json", R"({"length": 1, "loop": true})");
    write("anim/strike.clip.json", R"({"length": 1, "events": [{"time": 0.875, "function": "Mark", "argument": "EndHit"}]})");
    write("anim/e.controller.json", R"({
        "states": [{"name": "Strike", "clip": "anim/strike.clip.json"}, {"name": "Idle", "clip": "anim/idle.clip.json"}],
        "transitions": [{"from": "Strike", "to": "Idle", "hasExitTime": true, "exitTime": 0.75, "duration": 0.25}]})");
    eng::Animator* a = animator("anim/e.controller.json");
    frames(6, 1.f / 8);  // the blend to Idle starts at 0.75
    EXPECT_TRUE(a->isInState("Idle"));
    EXPECT_TRUE(a->isInTransition());
    EXPECT_EQ(probe->calls, Calls{});
    // EndHit at 0.875 falls inside the blend, which runs from 0.75 to 1.0. The frames after the
    // blend show that it fires only once.
    frames(4, 1.f / 8);
    EXPECT_EQ(probe->calls, Calls{"EndHit@7"});
}

// Disables its animator from inside an event, as a ragdoll does.
struct Ragdoll : eng::Component {
    template <class F>
    static void declareFields(F& f) {
        f.operation("GoLimp", &Ragdoll::GoLimp);
    }
    void GoLimp() { getComponent<eng::Animator>()->setEnabled(false); }
};
BW_REGISTER_COMPONENT(Ragdoll);

TEST_F(AnimFixture, AnEventThatDisablesTheAnimatorStopsTheRestOfTheFrame) {
    hero->addComponent<Ragdoll>();
    // GoLimp and "late" share a time, and GoLimp is listed first so that it runs first. The
    // disabling must then hold back an event already due in the same frame.
    playing(R"({"length": 1, "events": [
        {"time": 0.25, "function": "GoLimp"},
        {"time": 0.25, "function": "Mark", "argument": "late"},
        {"time": 0.5, "function": "Mark", "argument": "later"}]})");
    frames(4, 1.f / 4);
    EXPECT_EQ(probe->calls, Calls{});
}

TEST_F(AnimFixture, StopGoesBackToTheDefaultStateAndSkipsTheRestOfTheInterruptedClip) {
    write("anim/idle.clip.json", R"({"length": 1, "loop": true, "events": [{"time": 0, "function": "Mark", "argument": "idle"}]})");
    write("anim/strike.clip.json", R"({"length": 1, "events": [
        {"time": 0.25, "function": "Mark", "argument": "arm"}, {"time": 0.75, "function": "Mark", "argument": "end"}]})");
    write("anim/s.controller.json", R"({
        "parameters": [{"name": "Attack", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": "anim/idle.clip.json"}, {"name": "Strike", "clip": "anim/strike.clip.json"}],
        "transitions": [{"from": "Any", "to": "Strike", "conditions": [{"parameter": "Attack"}]},
                        {"from": "Strike", "to": "Idle", "hasExitTime": true}]})");
    eng::Animator* a = animator("anim/s.controller.json");
    frames(1, 1.f / 4);
    a->setTrigger("Attack");
    frames(3, 1.f / 4);  // enters Strike in frame 2, arms in frame 3
    EXPECT_TRUE(a->isInState("Strike"));
    a->setTrigger("Attack");  // pending: Strike is already playing
    // Takes effect at once, without a frame in between, and drops the pending trigger; otherwise
    // Strike would start again and "arm" would be recorded twice.
    a->stop();
    EXPECT_TRUE(a->isInState("Idle"));
    EXPECT_FALSE(a->isTriggerSet("Attack"));
    frames(8, 1.f / 4);
    // Idle starts over at 0 in frame 5 and loops at frames 8 and 12. "end" at 0.75 is missing
    // because Strike had only reached 0.5 when it was stopped.
    EXPECT_EQ(probe->calls, (Calls{"idle@1", "arm@3", "idle@5", "idle@8", "idle@12"}));
    EXPECT_TRUE(a->isInState("Idle"));
}

}  // namespace
}  // namespace anim_test

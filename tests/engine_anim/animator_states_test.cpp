// The state machine: conditions, triggers, exit times, the any-state, lengths and speeds.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine_anim/anim_fixture.h"

namespace anim_test {
namespace {

// Writes one controller before each test and keeps its animator in a. Tests set parameters, run
// frames of 1/8 s and read the state, because a transition is taken during a frame and not by the
// setter.
struct StatesFixture : AnimFixture {
    eng::Animator* a = nullptr;
    void SetUp() override {
        write("anim/loop.clip.json", R"({"length": 1, "loop": true})");
        write("anim/once.clip.json", R"({"length": 1})");
        // Run is listed before Idle, so starting in Idle proves that defaultState counts and not
        // the order. Strike1 plays at double speed, hence lasts 0.5 s. Strike2 gives no exitTime,
        // and the tests expect it to wait for the end of its clip.
        write("anim/hero.controller.json", R"({
          "parameters": [
            {"name": "Speed", "type": "float"},
            {"name": "AttackNumber", "type": "int"},
            {"name": "Died", "type": "bool"},
            {"name": "Attack", "type": "trigger"}
          ],
          "defaultState": "Idle",
          "states": [
            {"name": "Run", "clip": "anim/loop.clip.json"},
            {"name": "Idle", "clip": "anim/loop.clip.json"},
            {"name": "Strike1", "clip": "anim/once.clip.json", "speed": 2},
            {"name": "Strike2", "clip": "anim/once.clip.json"},
            {"name": "Dead", "clip": "anim/once.clip.json"}
          ],
          "transitions": [
            {"from": "Any", "to": "Dead", "conditions": [{"parameter": "Died", "is": true}]},
            {"from": "Any", "to": "Strike1", "conditions": [{"parameter": "Attack"}, {"parameter": "AttackNumber", "equals": 1}]},
            {"from": "Any", "to": "Strike2", "conditions": [{"parameter": "Attack"}, {"parameter": "AttackNumber", "equals": 2}]},
            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.1}], "duration": 0.25},
            {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.1}], "duration": 0.25},
            {"from": "Strike1", "to": "Idle", "hasExitTime": true, "exitTime": 0.75},
            {"from": "Strike2", "to": "Idle", "hasExitTime": true,
             "conditions": [{"parameter": "AttackNumber", "notEquals": 2}]}
          ]})");
        a = animator("anim/hero.controller.json");
    }
    void frame() { frames(1, 1.f / 8); }
};

TEST_F(StatesFixture, ConditionsOnFloatIntAndBoolChooseTheState) {
    EXPECT_EQ(a->currentStateName(), "Idle");
    struct Step {
        const char* what;
        std::function<void()> set;
        const char* expected;
    };
    // The steps build on each other, so their order matters. "stopped" comes one frame after
    // "fast", while the 0.25 s blend to Run is still under way, and must turn back to Idle at
    // once. Changing the number to 1 later leads to Idle and not to Strike1, as the trigger was
    // used up on entering Strike2.
    const std::vector<Step> steps = {
        {"slow", [&] { a->setFloat("Speed", 0.05f); }, "Idle"},
        {"fast", [&] { a->setFloat("Speed", 0.5f); }, "Run"},
        {"stopped", [&] { a->setFloat("Speed", 0.f); }, "Idle"},
        {"number without trigger", [&] { a->setInt("AttackNumber", 2); }, "Idle"},
        {"trigger with number 2", [&] { a->setTrigger("Attack"); }, "Strike2"},
        {"number still 2 after the end", [&] { frames(10, 1.f / 8); }, "Strike2"},
        {"number changed after the end", [&] { a->setInt("AttackNumber", 1); }, "Idle"},
        {"died", [&] { a->setBool("Died", true); }, "Dead"},
        {"dead stays dead", [&] { a->setFloat("Speed", 1.f); }, "Dead"},
    };
    // The name is read after a single frame, so a blended transition must report its target from
    // its first frame on.
    for (const Step& s : steps) {
        s.set();
        frame();
        EXPECT_EQ(a->currentStateName(), s.expected) << s.what;
    }
    EXPECT_TRUE(a->isInState("Dead"));
    EXPECT_FALSE(a->isInState("Idle"));
}

TEST_F(StatesFixture, ATriggerIsConsumedOnceByTheTransitionThatUsesIt) {
    a->setInt("AttackNumber", 1);
    a->setTrigger("Attack");
    a->setTrigger("Attack");  // set twice: still one strike
    EXPECT_TRUE(a->isTriggerSet("Attack"));
    frame();
    EXPECT_TRUE(a->isInState("Strike1"));
    EXPECT_FALSE(a->isTriggerSet("Attack"));
    // Long enough for the strike to leave at its exit time and for a trigger left set to start
    // another one.
    frames(10, 1.f / 8);
    EXPECT_TRUE(a->isInState("Idle"));  // not struck again

    // A trigger that no transition can use yet stays set: the any-state does not restart the
    // state already playing, so it strikes again once back in Idle.
    a->setTrigger("Attack");
    // Enters Strike1 at normalised time 0. The trigger set next finds the state at 0.25, too early
    // to exit.
    frame();
    a->setTrigger("Attack");
    frame();
    EXPECT_TRUE(a->isInState("Strike1"));
    EXPECT_TRUE(a->isTriggerSet("Attack"));
    std::vector<std::string> states;
    for (int i = 0; i < 3; ++i) {
        frame();
        states.push_back(a->currentStateName());
    }
    // The three frames reach 0.5, then 0.75 where the exit leads to Idle, and only the frame after
    // that strikes. So a single frame does not take both transitions.
    EXPECT_EQ(states, (std::vector<std::string>{"Strike1", "Idle", "Strike1"}));
    EXPECT_FALSE(a->isTriggerSet("Attack"));
}

TEST_F(StatesFixture, ExitTimeWaitsForTheNormalisedTime) {
    a->setInt("AttackNumber", 1);
    a->setTrigger("Attack");
    frame();
    ASSERT_TRUE(a->isInState("Strike1"));
    // Speed 2: a quarter of the clip per frame of 1/8 s; the exit at 0.75 comes on the third.
    std::vector<std::string> states;
    for (int i = 0; i < 4; ++i) {
        frame();
        states.push_back(a->currentStateName());
    }
    // The fourth frame must still be Idle: AttackNumber stays 1, so a trigger that had survived
    // would strike again here.
    EXPECT_EQ(states, (std::vector<std::string>{"Strike1", "Strike1", "Idle", "Idle"}));
}

// The length is the clip length over the product of state speed and animator speed: 1 / 2 = 0.5,
// then 1 / (2 * 0.25) = 2. A new speed counts at once, with no frame between, and speed 0 gives
// infinity, as the state would never end.
TEST_F(StatesFixture, CurrentStateLengthDividesTheClipBySpeeds) {
    EXPECT_FLOAT_EQ(a->currentStateLength(), 1.f);
    a->setInt("AttackNumber", 1);
    a->setTrigger("Attack");
    frame();
    EXPECT_FLOAT_EQ(a->currentStateLength(), 0.5f);  // state speed 2
    a->setSpeed(0.25f);
    EXPECT_FLOAT_EQ(a->currentStateLength(), 2.f);
    a->setSpeed(0.f);
    EXPECT_TRUE(std::isinf(a->currentStateLength()));
}

TEST_F(StatesFixture, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
    // Repeating the calls shows that each message is logged for the first one only.
    for (int i = 0; i < 3; ++i) {
        a->setTrigger("Atack");
        a->setFloat("Died", 1.f);
    }
    EXPECT_EQ(a->getFloat("Nope"), 0.f);
    frame();
    // Had the float been converted to a bool, Died would be true and the any-state would have led
    // to Dead.
    EXPECT_TRUE(a->isInState("Idle"));
    EXPECT_EQ(logCount("Animator on \"Hero\" (anim/hero.controller.json): no parameter \"Atack\""), 1);
    EXPECT_EQ(logCount("parameter \"Died\" is a bool, not a float"), 1);
    EXPECT_EQ(logCount("no parameter \"Nope\""), 1);
    // These messages must not count as errors.
    EXPECT_EQ(tw->errorCount(), 0);
}

// No frame is run here, so play has to switch within the call. An unknown name leaves the current
// state alone.
TEST_F(StatesFixture, PlayJumpsToAStateAndUnknownStatesAreLogged) {
    a->play("Dead");
    EXPECT_TRUE(a->isInState("Dead"));
    a->play("Flying");
    EXPECT_TRUE(a->isInState("Dead"));
    EXPECT_EQ(logCount("no state \"Flying\""), 1);
}

}  // namespace
}  // namespace anim_test

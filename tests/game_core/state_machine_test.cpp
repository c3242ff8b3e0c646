// The state-machine framework, driven by GameStateMachine in scenes loaded from files.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/fields.h"
#include "game/core/game_state_machine.h"
#include "game/core/state.h"
#include "game/core/transition.h"
#include "tests/game_core/game_harness.h"

namespace sm_test {

// A transition fired by the test or by a state's entry work; arming and disarming are logged.
class FlagTransition : public bw::Transition {
public:
    // Adds no field of its own. Handing the call to the base is what lets the scene JSON set
    // `_targetState` on a FlagTransition.
    template <class F>
    static void declareFields(F& f) {
        bw::Transition::declareFields(f);
    }
    void onEnable() override {
        // The base hook has to run: nothing in this class clears NeedTransite, yet the re-entry
        // tests expect the flag to be down once the state has been entered again.
        bw::Transition::onEnable();
        world().log().write("arm " + object().name() + "." + std::to_string(indexOnObject()));
    }
    // Leaves NeedTransite as it is, so a test can still find the flag raised after its state was
    // left.
    void onDisable() override { world().log().write("disarm " + object().name() + "." + std::to_string(indexOnObject())); }
    // Only raises the flag. The state machine acts on it in a later frame, so the log stays
    // unchanged until the test steps one.
    void Fire() { NeedTransite = true; }

private:
    // Counts FlagTransitions only, from 0, so the JournalState placed before them in the JSON does
    // not shift the numbers: A's first transition logs as "A.0".
    size_t indexOnObject() const {
        auto all = object().getComponents<FlagTransition>();
        return static_cast<size_t>(std::find(all.begin(), all.end(), this) - all.begin());
    }
};

// Logs its entry and exit work; can fire one transition during its entry.
class JournalState : public bw::State {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::State::declareFields(f);
        f.field("_fireOnEnter", &JournalState::_fireOnEnter);
    }
    // Logs first and fires second. The state's transitions are armed before this hook runs, so a
    // flag raised here is not wiped by the same entry and is still up at the next frame.
    void onEnable() override {
        world().log().write("enter " + object().name());
        if (auto* t = _fireOnEnter.get()) t->Fire();
    }
    void onDisable() override { world().log().write("exit " + object().name()); }

private:
    // May be null, the default in `state()`; the entry then fires nothing.
    eng::Ref<FlagTransition> _fireOnEnter;
};

// Registration ties the class names to the "type" strings in the scene JSON; without it the loader
// could not create these components.
BW_REGISTER_COMPONENT(FlagTransition);
BW_REGISTER_COMPONENT(JournalState);

}  // namespace sm_test

namespace {

using game_test::GameHarness;
using Lines = std::vector<std::string>;
using sm_test::FlagTransition;

// States A, B and C under "Flow". Each state object holds the state and then its transitions
// ("Flow/A" is A's first transition, "Flow/A#1" its second).
class StateMachine : public ::testing::Test {
protected:
    // `states`: the JSON of the children of Flow; `firstState` may be null.
    void load(const std::string& states, const std::string& firstState = "\"Flow/A\"") {
        h.content.writeProject(0, {"flow"});
        // `firstState` is pasted in as raw JSON, so a path must bring its own quotes while null
        // goes without them.
        h.content.write("scenes/flow.json", R"({"objects": [{"name": "Flow", "components": [
            {"type": "GameStateMachine", "_firstState": )" + firstState + R"(}], "children": [)" + states + "]}]}");
        h.start(game_test::localTime(2026, 1, 1, 12, 0, 0));
        h.world().loadSceneNow("flow");
        ASSERT_TRUE(h.world().activeScene());
        // Loading already enters the first state. Marking here keeps those lines out of the first
        // sinceMark(), and a test that wants them reads h.logLines() itself.
        mark();
    }
    // Builds one state object as JSON. Targets A → B, C give `_transitions` ["Flow/A", "Flow/A#1"]
    // and two FlagTransitions after the JournalState, in the same order. The targets are raw JSON
    // too, so "null" makes a transition without a target. Everything starts disabled, so each
    // "arm" or "enter" line comes from the state machine's work.
    static std::string state(const std::string& name, const std::vector<std::string>& targets, const std::string& fireOnEnter = "null") {
        std::string transitions, components;
        for (size_t i = 0; i < targets.size(); ++i) {
            // The first reference has no suffix and later ones count from #1, matching the order
            // in which the components are appended below.
            transitions += std::string(i ? ", " : "") + "\"Flow/" + name + (i ? "#" + std::to_string(i) : "") + "\"";
            components += R"(, {"type": "FlagTransition", "enabled": false, "_targetState": )" + targets[i] + "}";
        }
        return R"({"name": ")" + name + R"(", "components": [{"type": "JournalState", "enabled": false, "_transitions": [)" +
               transitions + R"(], "_fireOnEnter": )" + fireOnEnter + "}" + components + "]}";
    }
    // The state must exist, as the result of find is dereferenced unchecked; an index past the
    // last transition throws from at().
    FlagTransition& transition(const std::string& stateName, size_t i) {
        return *h.world().activeScene()->find("Flow/" + stateName)->getComponents<FlagTransition>().at(i);
    }
    // Asks for the base type, which finds the object's JournalState.
    bw::State& stateOf(const std::string& name) {
        return *h.world().activeScene()->find("Flow/" + name)->getComponent<bw::State>();
    }
    // Log lines since the last mark.
    Lines sinceMark() {
        // Copies the lines first and moves the mark afterwards, so a second call returns just what
        // was logged in between.
        Lines out(h.logLines().begin() + static_cast<long>(mark_), h.logLines().end());
        mark();
        return out;
    }
    void mark() { mark_ = h.logLines().size(); }

    GameHarness h{0};
    size_t mark_ = 0;
};

TEST_F(StateMachine, CreationEntersTheFirstStateWithItsTransitionsArmedFirst) {
    load(state("A", {"\"Flow/B\"", "\"Flow/C\""}) + "," + state("B", {}) + "," + state("C", {}));
    // Reads the whole log, because load() has already moved the mark past the entry lines.
    const Lines created(h.logLines().begin(), h.logLines().end());
    EXPECT_EQ(created, (Lines{"arm A.0", "arm A.1", "enter A"}));
    h.frames(3);
    EXPECT_TRUE(sinceMark().empty()) << "nothing fired, nothing changes";
    EXPECT_FALSE(stateOf("B").enabled());
}

TEST_F(StateMachine, EarlierTransitionInTheListWinsAndTheOtherKeepsItsFlagUntilReEntry) {
    load(state("A", {"\"Flow/B\"", "\"Flow/C\""}) + "," + state("B", {"\"Flow/A\""}) + "," + state("C", {}));
    // Fired in reverse, so that a win for A.0 can only come from its place in the list and not
    // from being fired first.
    transition("A", 1).Fire();
    transition("A", 0).Fire();
    h.frames(1);
    EXPECT_EQ(sinceMark(), (Lines{"disarm A.0", "disarm A.1", "exit A", "arm B.0", "enter B"}));
    EXPECT_TRUE(transition("A", 1).NeedTransite) << "disabling keeps the flag";

    // A.1 still has its flag up at this point. Were it not cleared on the way back into A, the two
    // extra frames below would carry the machine on to C.
    transition("B", 0).Fire();
    h.frames(1);
    EXPECT_EQ(sinceMark(), (Lines{"disarm B.0", "exit B", "arm A.0", "arm A.1", "enter A"}));
    EXPECT_FALSE(transition("A", 1).NeedTransite) << "cleared when its state is entered again";
    h.frames(2);
    EXPECT_TRUE(sinceMark().empty());
    EXPECT_FALSE(stateOf("C").enabled());
}

TEST_F(StateMachine, FiredTransitionWithoutTargetBlocksEveryOneAfterIt) {
    load(state("A", {"null", "\"Flow/C\""}) + "," + state("C", {}));
    transition("A", 0).Fire();
    // This frame lets the machine meet A.0 alone. A.1 is fired afterwards and has a valid target,
    // yet five more frames do not take it, because the fired A.0 comes before it.
    h.frames(1);
    transition("A", 1).Fire();
    h.frames(5);
    EXPECT_TRUE(sinceMark().empty());
    EXPECT_TRUE(stateOf("A").enabled());
    EXPECT_FALSE(stateOf("C").enabled());
}

TEST_F(StateMachine, EnteringAnEnabledStateOrExitingADisabledOneChangesNothing) {
    load(state("A", {"\"Flow/B\""}) + "," + state("B", {}));
    transition("A", 0).Fire();
    // A second entry would log "arm" and "enter" again and clear the flag just raised. The frame
    // stepped at the end shows that the flag still leads to B.
    stateOf("A").EnterState();
    stateOf("B").Exit();
    EXPECT_TRUE(sinceMark().empty());
    EXPECT_TRUE(transition("A", 0).NeedTransite) << "the flag survives";
    EXPECT_FALSE(stateOf("B").enabled());
    h.frames(1);
    EXPECT_EQ(sinceMark(), (Lines{"disarm A.0", "exit A", "enter B"}));
}

TEST_F(StateMachine, TransitionFiredDuringEntryIsTakenAtTheNextStepAndOnlyOnePerFrame) {
    // A fires its own transition while it is entered; so does B.
    load(state("A", {"\"Flow/B\""}, "\"Flow/A\"") + "," + state("B", {"\"Flow/C\""}, "\"Flow/B\"") + "," + state("C", {}));
    // A's flag went up while the scene was loading, but the move to B waits for a frame. B then
    // fires during its own entry, and that move likewise waits for the following frame instead of
    // running on to C.
    EXPECT_TRUE(stateOf("A").enabled());
    EXPECT_TRUE(transition("A", 0).NeedTransite);
    h.frames(1);
    EXPECT_EQ(sinceMark(), (Lines{"disarm A.0", "exit A", "arm B.0", "enter B"}));
    h.frames(1);
    EXPECT_EQ(sinceMark(), (Lines{"disarm B.0", "exit B", "enter C"}));
}

TEST_F(StateMachine, TransitionToTheCurrentStateRunsItsExitThenItsEntryAgain) {
    load(state("A", {"\"Flow/A\"", "\"Flow/B\""}) + "," + state("B", {}));
    // Both fire; the self transition is first in the list.
    transition("A", 1).Fire();
    // A.0 wins and re-enters A, which clears both flags. A.1's request for B is lost with them, so
    // the two further frames log nothing.
    transition("A", 0).Fire();
    h.frames(1);
    EXPECT_EQ(sinceMark(), (Lines{"disarm A.0", "disarm A.1", "exit A", "arm A.0", "arm A.1", "enter A"}));
    EXPECT_FALSE(transition("A", 0).NeedTransite);
    EXPECT_FALSE(transition("A", 1).NeedTransite);
    h.frames(2);
    EXPECT_TRUE(sinceMark().empty());
}

TEST_F(StateMachine, MissingFirstStateIsANullReferenceErrorAndNothingIsEntered) {
    load(state("A", {"\"Flow/B\""}) + "," + state("B", {}), "null");
    ASSERT_EQ(h.world().errorCount(), 1);
    EXPECT_TRUE(h.loggedContainingAll({"GameStateMachine", "null reference", "_firstState is not set"}));
    // A.0 has a valid target, but without a current state nobody looks at its flag.
    transition("A", 0).Fire();
    h.frames(3);
    EXPECT_FALSE(stateOf("A").enabled());
    EXPECT_FALSE(stateOf("B").enabled());
    EXPECT_EQ(h.world().errorCount(), 1) << "the driver without a state does nothing each frame";
    // Searches the whole log, including the lines from loading that the mark would hide.
    for (auto& line : h.logLines()) EXPECT_EQ(line.find("enter"), std::string::npos) << line;
}

}  // namespace

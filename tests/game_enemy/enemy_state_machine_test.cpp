// The enemy's behaviour driver: when it enters its first state, how it follows transitions, and
// how the enemy's death stops it for good.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "tests/game_enemy/enemy_fixture.h"

namespace enemy_test {

// An enemy with states A and B. A lists a hand-fired transition to B, then a death watcher;
// B lists none. Everything of the driver is placed disabled.
class EnemyDriverTest : public EnemyTest {
protected:
    // References are written as an object path with an optional index that picks among the
    // matching components in the order they were added. For a state field "Enemy" is therefore A
    // and "Enemy#1" is B, while in A's _transitions the same two strings mean toB and watch.
    // Changing the order of the addComponent calls rewires the machine.
    void build(bool withFirstState = true) {
        parts = makeEnemy({}, [&](eng::Object& o) {
            machine = o.addComponent<bw::EnemyStateMachine>();
            machine->setEnabled(false);
            a = o.addComponent<JournalState>();
            b = o.addComponent<JournalState>();
            a->name = "A";
            b->name = "B";
            toB = o.addComponent<HandTransition>();
            watch = o.addComponent<DeathWatchTransition>();
            for (eng::Component* c : std::initializer_list<eng::Component*>{a, b, toB, watch}) c->setEnabled(false);
            // One journal is shared by both states and the watcher, so entries from different
            // components can be compared by order.
            a->journal = b->journal = watch->journal = &journal;
            watch->machine = machine;
            if (withFirstState) setField(*machine, "_firstState", "Enemy");
            setField(*a, "_transitions", nlohmann::json::array({"Enemy", "Enemy#1"}));
            setField(*toB, "_targetState", "Enemy#1");
            setField(*watch, "_targetState", "Enemy#1");
            watch->enemy = o.getComponent<bw::Enemy>();
            setField(*o.getComponent<bw::Enemy>(), "_stateMachine", "Enemy");
        });
    }
    void kill() { hit(*parts.enemy, 100.f, {}, false, false); }

    EnemyParts parts;
    bw::EnemyStateMachine* machine = nullptr;
    JournalState* a = nullptr;
    JournalState* b = nullptr;
    HandTransition* toB = nullptr;
    DeathWatchTransition* watch = nullptr;
};

// Activation and entry are two steps: ActivateStateMachine just enables the driver, and the next
// frame enters A and enables A's two transitions. A fired transition is checked a frame later,
// when A has exited, B is current and A's transitions are off again.
TEST_F(EnemyDriverTest, EntersItsFirstStateAtItsFirstFrameNotOnEnable) {
    build();
    frames(3);
    EXPECT_EQ(journal, Journal{}) << "placed disabled, the enemy stands still until activated";

    parts.enemy->ActivateStateMachine();
    EXPECT_TRUE(machine->enabled());
    EXPECT_EQ(journal, Journal{}) << "enabling alone enters nothing";
    EXPECT_EQ(machine->CurrentState(), nullptr);

    frames(1);
    EXPECT_EQ(journal, Journal({"enter A"}));
    EXPECT_EQ(machine->CurrentState(), a);
    EXPECT_TRUE(toB->enabled() && watch->enabled());

    toB->Fire();
    frames(1);
    EXPECT_EQ(journal, Journal({"enter A", "exit A", "enter B"}));
    EXPECT_EQ(machine->CurrentState(), b);
    EXPECT_FALSE(toB->enabled());
}

TEST_F(EnemyDriverTest, DeathStopsTheDriverBeforeAnyTransitionHearsIt) {
    build();
    frames(1);
    machine->Activate();
    frames(1);
    journal.clear();

    kill();
    // The order is the point here. "exit A" stands before the watcher's line, so by the time a
    // transition hears of the death the driver is already disabled with no current state, and the
    // watcher's target B cannot be entered.
    EXPECT_EQ(journal, Journal({"health -9", "died, enemy shown: yes", "exit A",
                                "transition heard died; driver stopped in no state", "effect blow (0, 0, 0)"}));
    EXPECT_FALSE(machine->enabled());
    EXPECT_EQ(machine->CurrentState(), nullptr);

    // Both ways of starting the driver are tried, through the enemy and directly, each with frames
    // after it, since an entry would show up a frame late.
    journal.clear();
    frames(3);
    parts.enemy->ActivateStateMachine();
    frames(3);
    machine->Activate();
    frames(3);
    EXPECT_EQ(journal, Journal{}) << "once dead, enabling the driver again enters nothing";
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_FALSE(a->enabled() || b->enabled());
}

// The driver is enabled here but has no current state yet, so the death has to cancel an entry
// that is still pending.
TEST_F(EnemyDriverTest, EnemyKilledBetweenActivationAndFirstFrameNeverEntersAState) {
    build();
    frames(1);
    parts.enemy->ActivateStateMachine();
    kill();
    frames(2);
    machine->Activate();
    frames(2);
    // The journal is not empty, as the death writes its own lines. rfind with position 0 matches
    // only at the start of a line, so npos means the line is no entry.
    for (const std::string& line : journal) EXPECT_EQ(line.rfind("enter", 0), std::string::npos) << line;
    EXPECT_EQ(machine->CurrentState(), nullptr);
}

TEST_F(EnemyDriverTest, MissingFirstStateIsANullReferenceErrorAtCreation) {
    build(false);
    ASSERT_EQ(errors(), 1);
    const std::string& line = tw->logLines().back();
    EXPECT_NE(line.find("_firstState"), std::string::npos) << line;
    EXPECT_NE(line.find("EnemyStateMachine"), std::string::npos) << line;

    // Activating the driver after the logged error neither throws nor logs again; it simply has
    // nothing to enter.
    parts.enemy->ActivateStateMachine();
    frames(3);
    EXPECT_EQ(journal, Journal{});
    EXPECT_EQ(errors(), 1);
}

// Without build() the enemy's _stateMachine stays unset, and this shows up as an exception at the
// call.
TEST_F(EnemyTest, ActivatingAnEnemyWithoutADriverIsANullReferenceError) {
    EnemyParts e = makeEnemy();
    EXPECT_THROW(e.enemy->ActivateStateMachine(), eng::NullReferenceError);
}

}  // namespace enemy_test

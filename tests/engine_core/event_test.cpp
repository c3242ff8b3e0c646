// Events: order, snapshots, re-entry, duplicates, and subscribers that die.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/event/event.h"
#include "tests/support/test_world.h"

using testing_support::TestWorld;

namespace {

// Subscribes lambdas and component methods to events, raises them and checks who was called and in
// what order. Listener records the values it gets and can unsubscribe itself from inside its own
// callback. OnOther stores the negated value, so the record shows which of the two methods ran.
// Listeners live on objects in a real scene so that destroying one ends its subscriptions.
struct Listener : eng::Component {
    std::vector<int> got;
    eng::Event<int>* source = nullptr;
    bool unsubscribeOnFirst = false;
    void OnValue(int v) {
        got.push_back(v);
        if (unsubscribeOnFirst && source) source->remove(this, &Listener::OnValue);
    }
    void OnOther(int v) { got.push_back(-v); }
};

struct Events : ::testing::Test {
    TestWorld tw;
    eng::Scene* s = nullptr;
    void SetUp() override { s = &tw.scene(); }
    Listener* listener(const char* name) { return s->createObject(name)->addComponent<Listener>(); }
};

TEST_F(Events, RaisedInSubscriptionOrderWithArguments) {
    eng::Event<int, std::string> e;
    std::vector<std::string> seen;
    e.add([&](int i, std::string t) { seen.push_back("a" + std::to_string(i) + t); });
    e.add([&](int i, std::string t) { seen.push_back("b" + std::to_string(i) + t); });
    e.raise(1, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST_F(Events, SameCallbackTwiceAndOneUnsubscribeRemovesOne) {
    eng::Event<int> e;
    auto* l = listener("L");
    e.add(l, &Listener::OnValue);
    e.add(l, &Listener::OnValue);
    e.add(l, &Listener::OnOther);
    // Each remove takes away one matching subscription, so two calls are needed for the two
    // OnValue entries. OnOther on the same object does not match and survives, which leaves -3.
    e.remove(l, &Listener::OnValue);
    e.remove(l, &Listener::OnValue);
    e.remove(l, &Listener::OnValue);  // absent: nothing happens
    e.raise(3);
    EXPECT_EQ(l->got, (std::vector<int>{-3}));
}

TEST_F(Events, RaiseWorksOnASnapshot) {
    eng::Event<int> e;
    auto* a = listener("A");
    auto* b = listener("B");
    a->source = &e;
    a->unsubscribeOnFirst = true;
    e.add(a, &Listener::OnValue);
    int added = 0;
    e.add([&](int) {
        // The counter makes b join once only. Raise 1 reaches a, which leaves, and adds b too late
        // to hear it; raise 2 then reaches b alone.
        if (added++ == 0) e.add(b, &Listener::OnValue);  // joins from the next raise
    });
    e.raise(1);
    e.raise(2);
    EXPECT_EQ(a->got, (std::vector<int>{1}));
    EXPECT_EQ(b->got, (std::vector<int>{2}));
}

TEST_F(Events, ReentrantRaise) {
    eng::Event<int> e;
    std::vector<int> seen;
    e.add([&](int v) {
        seen.push_back(v);
        // The nested raise runs while the outer one is still going through its subscribers; the
        // limit ends the recursion at 3.
        if (v < 3) e.raise(v + 1);
    });
    e.raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(Events, DestroyedSubscriberIsNeverCalled) {
    eng::Event<int> e;
    auto* l = listener("Doomed");
    e.add(l, &Listener::OnValue);
    int lambdaCalls = 0;
    // The second argument ties the lambda to l, so it ends with that component although it never
    // uses it.
    e.add([&](int) { ++lambdaCalls; }, l);
    l->object().destroy();
    tw.frames(1);
    e.raise(5);  // would touch freed memory if the subscription survived (ASan checks it)
    EXPECT_EQ(lambdaCalls, 0);
    // Raising skips the two dead entries but leaves them in the list. The next add drops them, so
    // 2 becomes 1 and not 3.
    EXPECT_EQ(e.size(), 2u);
    e.add([](int) {});
    EXPECT_EQ(e.size(), 1u) << "dead subscriptions are dropped";
}

struct Shouter {
    inline static eng::Event<> Shouted;  // one list for every instance
};

TEST_F(Events, ClassWideEvent) {
    int heard = 0;
    auto token = Shouter::Shouted.add([&] { ++heard; });
    Shouter::Shouted.raise();
    // The event outlives this test and the lambda refers to a local variable, so it has to be
    // removed before the test returns. A lambda has no object and method to match, hence the
    // token.
    Shouter::Shouted.remove(token);
    Shouter::Shouted.raise();
    EXPECT_EQ(heard, 1);
}

}  // namespace

// The guard reports a collider as left however it stops being inside.
#include "engine/physics/trigger_leave_guard.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Puts a guard on a 4 m trigger zone and logs what it reports. Names are kept instead of collider
// pointers, because some of the colliders are gone by the time the lists are checked.
struct GuardTest : PhysicsFixture {
    GuardTest() {
        zone = box("Zone", {0, 0, 0}, {4, 4, 4}, Body::Static, true);
        guard = zone->addComponent<eng::TriggerLeaveGuard>();
        guard->Entered.add([this](eng::Collider* c) { entered.push_back(c->object().name()); });
        guard->Left.add([this](eng::Collider* c) { left.push_back(c->object().name()); });
    }
    int leftCount(const std::string& name) const { return static_cast<int>(std::count(left.begin(), left.end(), name)); }

    eng::Object* zone;
    eng::TriggerLeaveGuard* guard;
    std::vector<std::string> entered, left;
};

// Five colliders stop being inside in five different ways, and each must be reported exactly once.
TEST_F(GuardTest, ReportsLeftForExitsAndForCollidersThatWentAwayInside) {
    eng::Object* walker = box("Walker", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    eng::Object* switched = box("Switched", {-1, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    eng::Object* hidden = box("Hidden", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    eng::Object* doomed = box("Doomed", {0, -1, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    eng::Object* flipped = box("Flipped", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    steps(1);
    EXPECT_EQ(entered, (std::vector<std::string>{"Walker", "Switched", "Hidden", "Doomed", "Flipped"}));
    EXPECT_EQ(guard->insideCount(), 5u);

    switched->getComponent<eng::Collider>()->setEnabled(false);
    // No step has run since the switch, so the guard can't have relied on a physics exit here.
    EXPECT_EQ(left, (std::vector<std::string>{"Switched"}));  // at once, the collider still readable
    hidden->setActive(false);
    EXPECT_EQ(leftCount("Hidden"), 1);
    // Unlike the two above, the result of destroying is checked only after the next steps.
    doomed->destroy();
    // Flipped to a trigger and moved out the same frame: its old contact ends without an exit.
    flipped->getComponent<eng::Collider>()->setTrigger(true);
    flipped->transform().setPosition({0, 0, 10});
    // The ordinary case: it moves out of the zone and gets a normal trigger exit.
    walker->getComponent<eng::Rigidbody>()->movePosition({10, 0, 0});
    steps(2);
    EXPECT_EQ(leftCount("Doomed"), 1);
    EXPECT_EQ(leftCount("Walker"), 1);
    EXPECT_EQ(leftCount("Flipped"), 1);
    // Together with the single counts this rules out a second report for the same collider.
    EXPECT_EQ(left.size(), 5u);
    EXPECT_EQ(guard->insideCount(), 0u);
    EXPECT_EQ(entered.size(), 5u);
}

TEST_F(GuardTest, SwitchedOffAndOnInsideIsLeftThenEnteredAgain) {
    eng::Object* a = box("A", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    steps(1);
    auto* c = a->getComponent<eng::Collider>();
    // Off and on with no step between: physics alone might see no change, but the guard reports
    // the leave at once and the next step brings a fresh enter.
    c->setEnabled(false);
    c->setEnabled(true);
    steps(1);
    EXPECT_EQ(left, (std::vector<std::string>{"A"}));
    EXPECT_EQ(entered, (std::vector<std::string>{"A", "A"}));
    EXPECT_TRUE(guard->isInside(*c));
    // Drops the collider without reporting Left. It still overlaps the zone, and the stays of the
    // next three steps must not put it back.
    guard->forget(*c);
    steps(3);
    EXPECT_FALSE(guard->isInside(*c));
    EXPECT_EQ(left.size(), 1u);
}

}  // namespace

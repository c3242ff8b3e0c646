// Game code changing the physics scene from inside trigger callbacks.
#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Enabling and disabling a collider from inside a callback must act on the dispatch already under
// way: callbacks still pending for that collider are dropped, on its own side and on the other
// side of the pair.
TEST_F(PhysicsFixture, ColliderSwitchedOffDuringDispatchGetsNothingMoreAndNoExit) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Body::Kinematic, true);
    eng::Object* a = box("A", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    eng::Object* b = box("B", {-0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    eng::Object* c = box("C", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    Recorder& zr = recorder(zone);
    Recorder& br = recorder(b);
    Recorder& cr = recorder(c);
    // The zone hears of A first (made earlier) and switches B off; C switches itself off on entering.
    zr.onEvent = [&](const std::string& what, eng::Collider& other) {
        // B overlaps the zone too, so its enter is still pending when A's arrives. Switching B off
        // here has to cancel that enter for both objects.
        if (what == "enter" && &other.object() == a) b->getComponent<eng::Collider>()->setEnabled(false);
    };
    cr.onEvent = [&](const std::string& what, eng::Collider&) {
        if (what == "enter") c->getComponent<eng::Collider>()->setEnabled(false);
    };
    steps(1);
    // C is missing here although it did hear of the zone: once it switched itself off, the zone's
    // half of that pair was dropped as well.
    EXPECT_EQ(zr.lines, (std::vector<std::string>{"enter:A", "stay:A"}));
    EXPECT_TRUE(br.lines.empty());
    EXPECT_EQ(cr.lines, (std::vector<std::string>{"enter:Zone"}));
    // Emptied so that the counts below cover only the next three steps.
    zr.lines.clear();
    steps(3);
    EXPECT_EQ(zr.count("exit:B") + zr.count("exit:C"), 0);
    EXPECT_EQ(zr.count("stay:A"), 3);
    // Switched on again inside the volume: a fresh enter.
    b->getComponent<eng::Collider>()->setEnabled(true);
    steps(1);
    EXPECT_EQ(zr.count("enter:B"), 1);
}

// One collider inside many volumes is on one side of a run of callbacks: a listener that the first
// of them adds to its object (or to its body's object, when the collider sits on a child) hears the
// rest of the run, and a volume whose object had no listener gets one the same way.
TEST_F(PhysicsFixture, AListenerAddedInsideARunOfCallbacksHearsTheRestOfIt) {
    for (const bool onChild : {false, true}) {
        SCOPED_TRACE(onChild ? "collider on a child of the body" : "collider on the body's object");
        eng::Object* probe = object(onChild ? "ProbeBody" : "Probe", {0, 0, 0});
        body(probe, Body::Kinematic);
        eng::Object* part = onChild ? object("Probe", {0, 0, 0}, probe) : probe;
        part->addComponent<eng::SphereCollider>()->radius = 0.2f;
        std::vector<eng::Object*> volumes;
        for (int i = 0; i < 3; ++i)
            volumes.push_back(sphere("V" + std::to_string(i), {0.1f * i, 0, 0}, 1.f, Body::Static, true));
        Recorder& first = recorder(part);
        Recorder* second = nullptr;
        Recorder* late = nullptr;
        first.onEvent = [&](const std::string& what, eng::Collider& other) {
            if (what != "enter" || second) return;
            second = probe->addComponent<Recorder>();
            if (&other.object() == volumes[0]) late = volumes[2]->addComponent<Recorder>();
        };
        steps(1);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(late, nullptr);
        EXPECT_EQ(first.count("enter:V0") + first.count("enter:V1") + first.count("enter:V2"), 3);
        EXPECT_EQ(second->count("enter:V1") + second->count("enter:V2"), 2);
        EXPECT_EQ(second->count("stay:V0") + second->count("stay:V1") + second->count("stay:V2"), 3);
        EXPECT_EQ(late->count("stay:Probe"), 1);
        probe->destroy();
        for (eng::Object* v : volumes) v->destroy();
        steps(1);
    }
}

// What a collider's objects listen with is kept from step to step: listeners that join or leave
// either object between steps are heard, or no longer, from the next step on.
TEST_F(PhysicsFixture, ListenersThatComeOrGoBetweenStepsAreHeardFromTheNextStep) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Body::Static, true);
    eng::Object* probe = object("Probe", {0, 0, 0});
    body(probe, Body::Kinematic);
    eng::Object* part = object("Part", {0, 0, 0}, probe);
    part->addComponent<eng::SphereCollider>()->radius = 0.2f;
    Recorder& onBody = recorder(probe);
    steps(2);
    EXPECT_EQ(onBody.lines, (std::vector<std::string>{"enter:Zone", "stay:Zone", "stay:Zone"}));
    Recorder* onPart = part->addComponent<Recorder>();
    Recorder* inZone = zone->addComponent<Recorder>();
    steps(1);
    EXPECT_EQ(onPart->lines, (std::vector<std::string>{"stay:Zone"}));
    EXPECT_EQ(inZone->lines, (std::vector<std::string>{"stay:Part"}));
    EXPECT_EQ(onBody.count("stay:Zone"), 3);
    onBody.destroy();
    inZone->destroy();
    Recorder* laterOnBody = probe->addComponent<Recorder>();
    steps(2);
    EXPECT_EQ(onPart->count("stay:Zone"), 3);
    EXPECT_EQ(laterOnBody->lines, (std::vector<std::string>{"stay:Zone", "stay:Zone"}));
}

TEST_F(PhysicsFixture, DestroyCloneReparentAndTriggerFlipInsideCallbacksAreSafe) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Body::Static, true);
    eng::Object* ball = sphere("Ball", {0, 3, 0}, 0.25f, Body::Dynamic, false, true);
    // Five metres away on purpose: if reparenting moved the zone along with its new parent, the
    // clone at the origin would drop out of it and the stay counts below would fail.
    eng::Object* holder = object("Holder", {5, 0, 0});
    Recorder& zr = recorder(zone);
    eng::Object* clone = nullptr;
    zr.onEvent = [&](const std::string& what, eng::Collider& other) {
        // The clone also raises an enter here; matching on the ball alone keeps the handler from
        // cloning again.
        if (what != "enter" || &other.object() != ball) return;
        clone = scene.instantiate(*ball, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        clone->setName("Clone");
        clone->getComponent<eng::Rigidbody>()->useGravity = false;
        ball->destroy();
        zone->setParent(holder, true);
        other.setTrigger(true);
    };
    // The ball touches the zone at y = 1.25 after falling 1.75 m, about 0.6 s or 30 steps, so 40
    // steps leave room for the clone's own enter.
    steps(40);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(zr.count("enter:Ball"), 1);
    EXPECT_EQ(zr.count("exit:Ball"), 0);  // destroyed inside: no exit
    EXPECT_EQ(zr.count("enter:Clone"), 1);
    EXPECT_EQ(zr.count("exit:Clone"), 0);
    zr.lines.clear();
    steps(20);
    EXPECT_EQ(zr.count("stay:Clone"), 20);
    EXPECT_EQ(zr.count("exit:Clone"), 0);
    EXPECT_EQ(tw->errorCount(), 0);
}

TEST_F(PhysicsFixture, ExceptionInCallbackIsReportedAndOthersStillRun) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Body::Static, true);
    box("A", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    box("B", {-0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    Recorder& zr = recorder(zone);
    zr.onEvent = [&](const std::string& what, eng::Collider& other) {
        // Recorder writes its line before calling onEvent, so this exception leaves through the
        // component's trigger callback. Only A's enter throws, not its later stay, hence exactly
        // one error.
        if (what == "enter" && other.object().name() == "A") throw std::runtime_error("boom");
    };
    steps(1);
    EXPECT_EQ(zr.count("enter:B"), 1);
    EXPECT_EQ(tw->errorCount(), 1);
}

TEST_F(PhysicsFixture, SceneReplacedFromInsideACallbackEndsTheDispatch) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Body::Static, true);
    for (const char* name : {"A", "B", "C"}) box(name, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    int calls = 0;
    recorder(zone).onEvent = [&](const std::string&, eng::Collider&) {
        if (++calls == 1) tw->createScene("next");
    };
    steps(1);
    // Without the early end, the enters of B and C and the stays would raise this count.
    EXPECT_EQ(calls, 1);
    // The new scene simulates normally.
    eng::Object* ball = sphere("Ball", {0, 0, 0}, 0.5f, Body::Dynamic, false, true);
    ASSERT_EQ(ball->scene(), tw->activeScene());
    steps(10);
    // Ten steps are 0.2 s of free fall, roughly 0.2 m, so -0.1 leaves a margin.
    EXPECT_LT(ball->transform().position().y, -0.1f);
}

}  // namespace

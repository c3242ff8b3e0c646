// The hook order and enable rules every gameplay component relies on.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "probe.h"
#include "tests/support/test_world.h"

using core_test::journal;
using core_test::Probe;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

// Drives components through creation, enabling, frames and destruction, and compares the order of
// their hooks with expected lists. Probe writes a line "label:hook" to the shared journal, which
// SetUp empties for each test. A test builds objects, changes their state or steps frames through
// tw, then reads the journal. On an active object, creation and enabling run during the call that
// adds the component, start waits for a frame, and destruction waits for the end of one.
struct Lifecycle : ::testing::Test {
    void SetUp() override { journal().clear(); }
    Probe* probe(eng::Object* o, const char* label, bool enabled = true) {
        // Creation can log a line inside addComponent, before the caller holds a pointer to set
        // the label through, so the label is handed over in a static and then put back. With
        // enabled false on an active object the probe is first enabled and then disabled, so both
        // lines appear.
        Probe::nextLabel = label;
        auto* p = o->addComponent<Probe>();
        Probe::nextLabel = "probe";
        p->setEnabled(enabled);
        return p;
    }
    TestWorld tw;
};

TEST_F(Lifecycle, AllCreatedAndEnabledBeforeAnyStartThenStartBeforeFirstUpdate) {
    eng::Scene& s = tw.scene();
    auto tree = std::make_unique<eng::Object>("A");
    probe(tree.get(), "a1");
    probe(tree.get(), "a2");
    // Built detached so that attach runs one creation pass, as a scene load does.
    probe(tree.get(), "a3");
    eng::Object* a = s.attach(std::move(tree));
    // C has no components, so attaching it must add nothing to the journal.
    s.attach(std::make_unique<eng::Object>("C"), a);
    EXPECT_EQ(journal(), (Lines{"a1:create", "a1:enable", "a2:create", "a2:enable", "a3:create", "a3:enable"}));
    journal().clear();
    for (auto* p : a->getComponents<Probe>()) p->logFrames = true;
    tw.frames(2);
    ASSERT_GE(journal().size(), 6u);
    EXPECT_EQ((Lines(journal().begin(), journal().begin() + 4)), (Lines{"a1:start", "a2:start", "a3:start", "a1:update"}));
    // The second frame holds the first physics step: before that frame's updates, after its late updates.
    auto lateOfFirst = std::find(journal().begin(), journal().end(), "a3:late");
    auto firstFixed = std::find(journal().begin(), journal().end(), "a1:fixed");
    ASSERT_NE(firstFixed, journal().end());
    EXPECT_LT(lateOfFirst, firstFixed);
    // Three fixed lines, one for each probe, are followed directly by the first update, so this
    // frame holds exactly one physics step.
    EXPECT_EQ(*(firstFixed + 3), "a1:update");
}

TEST_F(Lifecycle, CreationRunsBeforeEnableEvenWhenAnotherCreationEnablesItFirst) {
    eng::Scene& s = tw.scene();
    auto root = std::make_unique<eng::Object>("Root");
    auto* driver = probe(root.get(), "driver");
    // The tree is still detached, so state is disabled before any hook has run and its first
    // enabling comes from driver's creation hook.
    auto* state = probe(root.get(), "state", false);
    driver->peer = state;
    driver->enablePeerOnCreate = true;
    s.attach(std::move(root));
    // state has not had its turn when driver enables it, so its creation is pulled forward. Both
    // of its lines land inside driver's creation, before driver's own enable.
    EXPECT_EQ(journal(), (Lines{"driver:create", "state:create", "state:enable", "driver:enable"}));
}

TEST_F(Lifecycle, EnableAndDisableRunOnlyOnARealChange) {
    eng::Scene& s = tw.scene();
    auto* o = s.createObject("O");
    auto* p = probe(o, "p");
    p->setEnabled(true);
    p->setEnabled(false);
    p->setEnabled(false);
    p->setEnabled(true);
    EXPECT_EQ(journal(), (Lines{"p:create", "p:enable", "p:disable", "p:enable"}));
}

TEST_F(Lifecycle, InactiveObjectDefersCreationAndEnablingOnlySetsTheFlag) {
    eng::Scene& s = tw.scene();
    auto* parent = s.createObject("Parent");
    auto* child = s.createObject("Child", parent);
    parent->setActive(false);
    // The child's own flag stays active; it is the inactive parent that holds the hooks back, so
    // setting enabled changes only the flag.
    auto* p = probe(child, "p", false);
    p->setEnabled(true);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(p->enabled());
    EXPECT_FALSE(p->isActiveAndEnabled());
    tw.frames(2);
    EXPECT_TRUE(journal().empty()) << "no hook runs on an inactive object";
    parent->setActive(true);
    EXPECT_EQ(journal(), (Lines{"p:create", "p:enable"}));
    parent->setActive(false);
    EXPECT_EQ(journal().back(), "p:disable");
}

TEST_F(Lifecycle, ActivationSeesTheWholeSubtreeActiveFromTheFirstHook) {
    // The lookup skips inactive objects, so it finds the limb only if the child already counts as
    // active when the root's creation hook runs.
    struct ChildFinder : eng::Component {
        Probe* found = nullptr;
        void onCreate() override { found = object().getComponentInChildren<Probe>(); }
    };
    eng::Scene& s = tw.scene();
    auto* root = s.createObject("Root");
    auto* child = s.createObject("Child", root);
    root->setActive(false);
    auto* finder = root->addComponent<ChildFinder>();
    auto* p = probe(child, "limb");
    root->setActive(true);
    EXPECT_EQ(finder->found, p);
}

TEST_F(Lifecycle, StartRunsOnceEvenAcrossDisableAndEnable) {
    eng::Scene& s = tw.scene();
    auto* p = probe(s.createObject("O"), "p");
    tw.frames(1);
    p->setEnabled(false);
    // This frame passes while the probe is disabled, so a start tied to enabling would run a
    // second time below.
    tw.frames(1);
    p->setEnabled(true);
    tw.frames(2);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:start"), 1);
}

TEST_F(Lifecycle, DisabledBeforeFirstFrameDelaysStartUntilEnabled) {
    eng::Scene& s = tw.scene();
    auto* p = probe(s.createObject("O"), "p");
    // The probe was enabled for a moment when it was added. Disabling it before a frame must hold
    // the start back without losing it.
    p->setEnabled(false);
    tw.frames(3);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:start"), 0);
    p->setEnabled(true);
    tw.frames(1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:start"), 1);
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndRunsSubtreeHooksAndIsSafeToRepeat) {
    eng::Scene& s = tw.scene();
    auto* parent = s.createObject("Parent");
    auto* child = s.createObject("Child", parent);
    probe(parent, "parent");
    // This probe is created but disabled by the time of destruction, which is why the expected
    // list has a destroy line for it and no disable line.
    auto* c = probe(child, "child", false);
    eng::Ref<Probe> ref(c);
    eng::ObjectRef childRef(child);
    tw.frames(1);
    journal().clear();
    parent->destroy();
    // The second call must not queue the object again, or its hooks would run twice.
    parent->destroy();
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    tw.frames(1);
    EXPECT_EQ(journal(), (Lines{"parent:disable", "parent:destroy", "child:destroy"}))
        << "disable for enabled ones, then destroy for every created one";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // Going through a dead reference throws instead of reading freed memory.
    EXPECT_THROW((void)ref->label, eng::NullReferenceError);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledSeconds) {
    eng::Scene& s = tw.scene();
    auto* o = s.createObject("O");
    eng::ObjectRef ref(o);
    o->destroy(0.5f);
    tw.frames(20);  // 0.33 s
    EXPECT_TRUE(ref);
    tw->time().setTimeScale(0.f);
    tw.frames(60);
    EXPECT_TRUE(ref) << "scaled time does not pass at time scale 0";
    tw->time().setTimeScale(1.f);
    // Only scaled time counts: 20 frames before the pause and 12 after it make 32 frames, about
    // 0.53 s, just past the 0.5 s delay.
    tw.frames(12);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, HandleOfARecycledSlotReadsAsMissing) {
    eng::Scene& s = tw.scene();
    auto* first = s.createObject("First");
    eng::ObjectRef stale(first);
    first->destroy();
    tw.frames(1);
    auto* second = s.createObject("Second");
    EXPECT_FALSE(stale) << "a new object in the same slot is not the old one";
    // The old handle must not lead to the newcomer, so a handle needs more than the slot to tell
    // objects apart.
    EXPECT_NE(stale.get(), second);
}

TEST_F(Lifecycle, AddedComponentIsFoundAtOnceAndRemovedOneRunsItsHooks) {
    eng::Scene& s = tw.scene();
    auto* o = s.createObject("O");
    auto* p = probe(o, "p");
    EXPECT_EQ(o->getComponent<Probe>(), p);
    // This removes the component and leaves the object. It still gets its start, because the
    // removal waits until the frame has run.
    p->destroy();
    tw.frames(1);
    EXPECT_EQ(o->getComponent<Probe>(), nullptr);
    EXPECT_EQ(journal(), (Lines{"p:create", "p:enable", "p:start", "p:disable", "p:destroy"}));
}

TEST_F(Lifecycle, LookupInChildrenAndParents) {
    eng::Scene& s = tw.scene();
    auto* root = s.createObject("Root");
    auto* a = s.createObject("A", root);
    auto* b = s.createObject("B", a);
    auto* hidden = s.createObject("Hidden", root);
    auto* pb = probe(b, "b");
    auto* ph = probe(hidden, "h");
    hidden->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Probe>(), pb);
    // Lookups downwards skip inactive objects unless true is passed, so Hidden's probe is counted
    // only in the next check.
    EXPECT_EQ(root->getComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(b->getComponentInParent<Probe>(), pb);
    EXPECT_EQ(a->getComponentInParent<Probe>(), nullptr);
    // The upward lookup begins at the object itself and, unlike the downward one, finds a probe on
    // an inactive object.
    EXPECT_EQ(hidden->getComponentInParent<Probe>(), ph);
}

TEST_F(Lifecycle, ReparentKeepsWorldPlacementOrLocalValues) {
    eng::Scene& s = tw.scene();
    auto* parent = s.createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    auto* o = s.createObject("O");
    o->transform().setPosition({0, 0, 5});
    // True keeps the world position and recomputes the local one, so the moved and turned parent
    // has no visible effect. False, used for P below, keeps the local values and lets the world
    // position change.
    o->setParent(parent, true);
    EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(0, 0, 5)), 0.f, 1e-4f);
    auto* p = s.createObject("P");
    p->transform().setLocalPosition({0, 0, 1});
    p->setParent(parent, false);
    // Yaw 90 turns local +Z into world +X.
    EXPECT_NEAR(glm::distance(p->transform().position(), glm::vec3(11, 0, 0)), 0.f, 1e-4f);
}

TEST_F(Lifecycle, QuitHooksRunOnceThenTheSceneUnloads) {
    eng::Scene& s = tw.scene();
    probe(s.createObject("O"), "p");
    // This one is created but disabled at shutdown, so it gets neither quit nor disable, only
    // destroy.
    probe(s.createObject("Off"), "off", false);
    tw.frames(1);
    journal().clear();
    tw->shutdown();
    tw->shutdown();
    EXPECT_EQ(journal(), (Lines{"p:quit", "p:disable", "p:destroy", "off:destroy"}));
}

TEST_F(Lifecycle, AnExceptionInAHookIsReportedAndTheFrameGoesOn) {
    struct Thrower : eng::Component {
        void onUpdate() override { throw eng::NullReferenceError("nothing there"); }
    };
    eng::Scene& s = tw.scene();
    s.createObject("Bad")->addComponent<Thrower>();
    // Good is created after Bad, so its update line shows that the throw did not end the frame for
    // the others.
    auto* p = probe(s.createObject("Good"), "good");
    p->logFrames = true;
    tw.frames(1);
    // One frame means one throw, and it is counted once.
    EXPECT_EQ(tw->errorCount(), 1);
    EXPECT_NE(std::find(journal().begin(), journal().end(), "good:update"), journal().end());
    ASSERT_FALSE(tw.logLines().empty());
    EXPECT_NE(tw.logLines().back().find("nothing there"), std::string::npos);
}

}  // namespace

// The frame and physics passes visit only the components whose type overrides the pass's hook,
// and keep the rules every pass has: creation order across types, a component added during a
// pass joins the next one, a component disabled earlier in the pass is skipped, and a destroyed
// one leaves the pass for good.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "tests/support/test_world.h"

using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

Lines& journal() {
    static Lines lines;
    return lines;
}

// Each kind overrides a different set of the three pass hooks; `during` runs inside the hook.
struct Named : eng::Component {
    std::string name;
    std::function<void()> during;
    void note(const char* hook) {
        journal().push_back(name + ":" + hook);
        if (during) std::exchange(during, nullptr)();
    }
};
struct Updater : Named {
    void onUpdate() override { note("update"); }
};
struct Late : Named {
    void onLateUpdate() override { note("late"); }
};
struct Stepper : Named {
    void onFixedUpdate() override { note("fixed"); }
};
struct UpdaterAndLate : Updater {
    void onLateUpdate() override { note("late"); }
};
struct Idle : Named {};

template <class T>
T* addNamed(eng::Scene& scene, const char* name) {
    auto* c = scene.createObject(name)->addComponent<T>();
    c->name = name;
    return c;
}

struct HookPasses : ::testing::Test {
    void SetUp() override {
        journal().clear();
        scene = &tw.scene();
    }
    template <class T>
    T* add(const char* name) {
        return addNamed<T>(*scene, name);
    }
    // One frame without a physics step, its journal only.
    Lines frame() {
        journal().clear();
        tw->time().setFixedDeltaTime(0.f);
        tw.frames(1);
        return journal();
    }
    TestWorld tw;
    eng::Scene* scene = nullptr;
};

TEST_F(HookPasses, EachPassVisitsItsOverridersInCreationOrderAcrossTypes) {
    add<Updater>("a");
    add<Idle>("idle");
    add<UpdaterAndLate>("b");
    add<Late>("c");
    add<Stepper>("s");
    add<Updater>("d");
    EXPECT_EQ(scene->hookListSize(eng::kHookUpdate), 3u);
    EXPECT_EQ(scene->hookListSize(eng::kHookLateUpdate), 2u);
    EXPECT_EQ(scene->hookListSize(eng::kHookFixedUpdate), 1u);

    EXPECT_EQ(frame(), (Lines{"a:update", "b:update", "d:update", "b:late", "c:late"}));
    journal().clear();
    tw->time().setFixedDeltaTime(1.f / 60.f);
    tw.frames(1);
    EXPECT_EQ(journal().front(), "s:fixed");
}

TEST_F(HookPasses, AComponentAddedDuringAPassJoinsTheNextOne) {
    auto* a = add<Updater>("a");
    frame();
    a->during = [this] { add<Updater>("new"); };
    EXPECT_EQ(frame(), (Lines{"a:update"}));
    EXPECT_EQ(frame(), (Lines{"a:update", "new:update"}));
}

TEST_F(HookPasses, DisabledDuringThePassIsSkippedAndDestroyedLeavesItForGood) {
    auto* a = add<Updater>("a");
    auto* b = add<UpdaterAndLate>("b");
    auto* c = add<Updater>("c");
    frame();
    a->during = [b] { b->setEnabled(false); };
    EXPECT_EQ(frame(), (Lines{"a:update", "c:update"}));
    b->setEnabled(true);
    EXPECT_EQ(frame(), (Lines{"a:update", "b:update", "c:update", "b:late"}));

    // Destroyed in the update pass: the rest of the frame still sees it (destroy waits for the
    // frame's end), the next frames never.
    a->during = [b] { b->object().destroy(); };
    EXPECT_EQ(frame(), (Lines{"a:update", "b:update", "c:update", "b:late"}));
    EXPECT_EQ(frame(), (Lines{"a:update", "c:update"}));
    EXPECT_EQ(scene->hookListSize(eng::kHookUpdate), 2u);
    EXPECT_EQ(scene->hookListSize(eng::kHookLateUpdate), 0u);
    c->destroy();
    frame();
    EXPECT_EQ(scene->hookListSize(eng::kHookUpdate), 1u);
}

// Removals of one frame come from anywhere in the lists, in any order: an early component and a
// late one, the late one first or last, all leave every list, and the others keep their order.
TEST(HookPassRemovals, ComponentsRemovedTogetherFromFarApartAllLeaveThePasses) {
    for (const bool lateFirst : {true, false}) {
        SCOPED_TRACE(lateFirst ? "the late one first" : "the early one first");
        TestWorld tw;
        eng::Scene& scene = tw.scene();
        auto* early = addNamed<UpdaterAndLate>(scene, "early");
        addNamed<Updater>(scene, "keep1");
        addNamed<Idle>(scene, "idle");
        addNamed<UpdaterAndLate>(scene, "keep2");
        auto* late = addNamed<Updater>(scene, "late");
        tw.frames(1);
        const size_t components = scene.componentCount();
        if (lateFirst) late->object().destroy();
        early->destroy();
        if (!lateFirst) late->object().destroy();
        tw.frames(1);
        journal().clear();
        tw.frames(1);
        EXPECT_EQ(journal(), (Lines{"keep1:update", "keep2:update", "keep2:late"}));
        EXPECT_EQ(scene.hookListSize(eng::kHookUpdate), 2u);
        EXPECT_EQ(scene.hookListSize(eng::kHookLateUpdate), 1u);
        EXPECT_EQ(scene.componentCount(), components - 2);
    }
}

}  // namespace

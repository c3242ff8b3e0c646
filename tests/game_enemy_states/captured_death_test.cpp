// Capture by a spell (ragdoll, then death 2 s later whatever happens) and the dying state.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/captured_state.h"
#include "game/enemies/captured_transition.h"
#include "game/enemies/death_state.h"
#include "game/enemies/enemy.h"
#include "game/enemies/patrol_state.h"
#include "tests/game_enemy_states/states_fixture.h"

namespace states_test {
namespace {

// Checks two delayed effects that outlast the state that started them: the death two seconds after
// a capture, and the halt of a body shortly after the death state is entered. The capture suite
// wires patrol and the captured state with a transition each way, then goes through Enemy::Capture
// and the running machine, with a hand-fired release as the way out. The death state test runs its
// state alone on a bare object and calls EnterState and Exit itself.
constexpr float kFrame = 1.f / 60.f;

struct CaptureCase {
    const char* name;
    bool ragdoll;
    bool leaveEarly;  // a transition takes the enemy out of the capture after 0.5 s
};

// gtest finds this overload through the argument's namespace and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class CaptureTest : public StatesTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureTest, TheEnemyGoesLimpAndDiesTwoSecondsAfterTheCapture) {
    const CaptureCase& c = GetParam();
    bw::PatrolState* patrol = nullptr;
    bw::CapturedState* captured = nullptr;
    HandTransition* release = nullptr;
    Rig rig = makeEnemy({.ragdoll = c.ragdoll}, [&](Rig& r) {
        patrol = add<bw::PatrolState>(*r.object);
        setField(*patrol, "_agent", "Enemy");
        setField(*patrol, "_animator", "Enemy");
        captured = add<bw::CapturedState>(*r.object);
        setField(*captured, "_animator", "Enemy");
        auto* caught = add<bw::CapturedTransition>(*r.object);
        target(*caught, *captured);
        release = add<HandTransition>(*r.object);
        target(*release, *patrol);
        // Patrol holds the way in and the captured state the way out, so the enemy stays captured
        // until release is fired.
        transitions(*patrol, {caught});
        transitions(*captured, {release});
        first(r, *patrol);
    });
    int died = 0;
    rig.enemy->Died.add([&] { ++died; });
    rig.enemy->ActivateStateMachine();
    frames(10);

    rig.enemy->Capture();
    const double capturedAt = now();
    frames(1);
    ASSERT_TRUE(captured->enabled());
    EXPECT_FALSE(rig.agent->enabled());
    // During the capture physics moves the body, so the agent is off and the body is not
    // kinematic; leaving the state reverses both.
    EXPECT_FALSE(rig.body->isKinematic);
    if (c.ragdoll) {
        EXPECT_FALSE(rig.animator->enabled()) << "the ragdoll's limbs took over from the animator";
    }

    if (c.leaveEarly) {
        runFor(0.5f);
        release->Fire();
        frames(1);
        ASSERT_TRUE(patrol->enabled());
        EXPECT_TRUE(rig.agent->enabled());
        EXPECT_TRUE(rig.body->isKinematic);
        if (c.ragdoll) {
            EXPECT_TRUE(rig.animator->enabled());
        }
    }

    // Measured from the capture, so both paths stop two frames before the death is due: about 1.95
    // s more without a release, about 1.43 s after one.
    runFor(static_cast<float>(capturedAt + 2.0 - now()) - 2 * kFrame);
    EXPECT_EQ(died, 0);
    // Three frames lead from two before the due time to one after it, so the death has to fall
    // inside that window.
    runFor(3 * kFrame);
    EXPECT_EQ(died, 1);
    EXPECT_FLOAT_EQ(rig.enemy->Health(), -1.f) << "the kill deals the remaining health plus 1";
    if (c.ragdoll) {
        EXPECT_FALSE(rig.object->activeInHierarchy()) << "the ragdoll took over";
    } else {
        EXPECT_EQ(*rig.dieEffectRuns, 1);
    }
    runFor(3.f);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(errors(), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(Captures, CaptureTest,
                         ::testing::Values(CaptureCase{"Ragdoll", true, false}, CaptureCase{"RagdollReleased", true, true},
                                           CaptureCase{"NoRagdoll", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatesTest, DeathStateBringsTheBodyToRestAMomentAfterEntryEvenIfLeft) {
    eng::Object* o = scene->createObject("Corpse");
    o->transform().setPosition({0.f, 5.f, 0.f});
    auto* body = o->addComponent<eng::Rigidbody>();
    // With gravity off, the halt is the only change of velocity to expect.
    body->useGravity = false;
    auto* death = add<bw::DeathState>(*o);
    frames(1);
    body->setVelocity({0.f, 0.f, 5.f});
    death->EnterState();
    runFor(0.05f);
    EXPECT_NEAR(body->velocity().z, 5.f, 1e-3f);
    // Left after 0.05 s, before the halt is due. The body must still be at rest by 0.12 s, so
    // leaving does not cancel it.
    death->Exit();
    runFor(0.07f);
    EXPECT_NEAR(glm::length(body->velocity()), 0.f, 1e-4f);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace states_test

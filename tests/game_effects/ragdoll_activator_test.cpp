// The ragdoll die effect: thrown by a blow or an explosion, once, with its blood burst; the body
// goes 5 s later; while captured the stabiliser holds every limb to its speed limits. Until the
// ragdoll or a capture needs them, the limbs are out of the physics world.
#include <algorithm>

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/effects/ieffect.h"
#include "game/effects/ragdoll_activator.h"
#include "game/effects/ragdoll_stabilisator.h"
#include "tests/game_effects/effects_fixture.h"

namespace {

using effects_test::EffectsTest;

// An enemy-like character: a kinematic root body with its main collider, the animator, a
// disabled stabiliser, and three limbs under "Body".
constexpr const char* kEnemy = "templates/enemy.json";
// The limbs are not marked kinematic here, so the kinematic state seen before death is set by the
// effect. "_container" names the object that is cut loose from the enemy on death, with the limbs
// below it.
constexpr const char* kEnemyText = R"({"root": {"name": "Enemy", "components": [
    {"type": "Rigidbody", "isKinematic": true},
    {"type": "CapsuleCollider", "isTrigger": true, "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "Animator"},
    {"type": "RagdollStabilisator", "enabled": false},
    {"type": "RagdollActivator", "_animator": ".", "_collider": ".", "_bloodEffect": "templates/blood.json",
     "_container": "Body"}],
  "children": [{"name": "Body", "children": [
    {"name": "Torso", "position": [0, 1.2, 0], "components": [
        {"type": "Rigidbody", "mass": 3}, {"type": "SphereCollider", "radius": 0.3}]},
    {"name": "LeftLeg", "position": [-0.3, 0.4, 0.2], "components": [
        {"type": "Rigidbody", "mass": 1}, {"type": "SphereCollider", "radius": 0.15}]},
    {"name": "RightLeg", "position": [0.3, 0.4, -0.2], "components": [
        {"type": "Rigidbody", "mass": 1}, {"type": "SphereCollider", "radius": 0.15}]}]}]}})";

// No limbs, no body, no animator, no stabiliser: only the effect and its burst.
constexpr const char* kBare = "templates/bare.json";
constexpr const char* kBareText = R"({"root": {"name": "Bare", "components": [
    {"type": "RagdollActivator", "_bloodEffect": "templates/blood.json"}]}})";

// Arrays filled by looping over these names are later indexed in the same order, so position i
// means the same limb in each.
constexpr const char* kLimbs[] = {"Torso", "LeftLeg", "RightLeg"};

class Ragdoll : public EffectsTest {
protected:
    Ragdoll() {
        content.write(kEnemy, kEnemyText);
        content.write(kBare, kBareText);
        (*tw)->module<eng::PhysicsWorld>();
    }
    // An enemy at `at` that has run its first frame.
    eng::Object& enemy(glm::vec3 at = glm::vec3(0.f)) {
        eng::Object& e = spawn(kEnemy, at);
        effect = e.getComponent<bw::RagdollActivator>();
        activations.clear();
        effect->Activated.add([this](eng::Transform* t) { activations.push_back(t); });
        body = e.find("Body");
        steps(1);
        return e;
    }
    eng::Rigidbody& limb(const char* name) const { return *body->find(name)->getComponent<eng::Rigidbody>(); }
    eng::Collider& limbCollider(const char* name) const { return *body->find(name)->getComponent<eng::Collider>(); }
    // What the physics world holds at the torso, triggers included.
    std::vector<eng::Collider*> atTorso() const {
        const glm::vec3 torso = body->find("Torso")->transform().position();
        return (*tw)->module<eng::PhysicsWorld>()->overlapSphere(torso, 0.6f, eng::kAllLayers, true);
    }
    // Every limb in the physics world (each collider on its own limb's body) or none of them.
    void expectLimbsInPhysics(bool in) const {
        for (const char* name : kLimbs) {
            EXPECT_EQ(limb(name).isActiveAndEnabled(), in) << name;
            EXPECT_EQ(limbCollider(name).isActiveAndEnabled(), in) << name;
            if (in) {
                EXPECT_EQ(limbCollider(name).attachedRigidbody(), &limb(name)) << name;
            }
        }
        const std::vector<eng::Collider*> found = atTorso();
        const bool torsoFound = std::find(found.begin(), found.end(), &limbCollider("Torso")) != found.end();
        EXPECT_EQ(torsoFound, in);
    }

    bw::RagdollActivator* effect = nullptr;
    eng::ObjectRef body;
    std::vector<eng::Transform*> activations;
};

TEST_F(Ragdoll, BeforeDeathTheLimbsFollowTheAnimatorOutsideThePhysicsWorld) {
    eng::Object& e = enemy();
    EXPECT_TRUE(e.getComponent<eng::Animator>()->enabled());
    for (const char* name : kLimbs) EXPECT_TRUE(limb(name).isKinematic) << name;
    EXPECT_FALSE(e.getComponent<bw::RagdollStabilisator>()->enabled());
    // The living character is its main collider alone, on its own body.
    expectLimbsInPhysics(false);
    const std::vector<eng::Collider*> found = atTorso();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], e.getComponent<eng::Collider>());
    EXPECT_EQ(found[0]->attachedRigidbody(), e.getComponent<eng::Rigidbody>());
}

// The blow comes from the left or the right of the torso: every limb flies to the other side.
TEST_F(Ragdoll, ASwordKillThrowsEveryLimbAwayFromTheBlow) {
    for (float side : {-1.f, 1.f}) {
        SCOPED_TRACE(side);
        eng::Object& e = enemy({side * 10.f, 0.f, 0.f});
        const glm::vec3 origin = e.transform().position();
        const glm::vec3 blow = origin + glm::vec3(side * 3.f, 1.2f, 0.f);
        std::vector<glm::vec3> before;
        for (const char* name : kLimbs) before.push_back(limb(name).transform().position());

        effect->Activate(blow);

        expectLimbsInPhysics(true);
        EXPECT_FALSE(e.activeSelf()) << "the enemy is hidden";
        ASSERT_TRUE(body) << "the body stays in the world";
        EXPECT_EQ(body->parent(), nullptr);
        EXPECT_TRUE(body->activeInHierarchy());
        EXPECT_FALSE(e.getComponent<eng::Collider>()->enabled());
        EXPECT_FALSE(e.getComponent<eng::Animator>()->enabled());
        // The torso is level with the blow: its whole velocity change is the multiplier, sideways.
        const glm::vec3 v = limb("Torso").velocity();
        EXPECT_NEAR(v.x, -side * 15.f, 0.01f);
        EXPECT_NEAR(v.y, 0.f, 0.01f);
        // Struck off their centres, the limbs would spin fast enough to roll off the arena once
        // they land; the throw leaves them a lively but bounded spin.
        for (const char* name : kLimbs)
            EXPECT_LE(glm::length(limb(name).angularVelocity()), bw::RagdollActivator::kMaxLimbSpin + 1e-3f) << name;
        steps(3);
        for (size_t i = 0; i < std::size(kLimbs); ++i) {
            const glm::vec3 moved = limb(kLimbs[i]).transform().position() - before[i];
            const glm::vec3 expected = glm::normalize(before[i] - blow);
            EXPECT_FALSE(limb(kLimbs[i]).isKinematic) << kLimbs[i];
            EXPECT_GT(glm::dot(glm::normalize(glm::vec3(moved.x, 0.f, moved.z)),
                               glm::normalize(glm::vec3(expected.x, 0.f, expected.z))), 0.98f)
                << kLimbs[i];
            // No stabiliser runs on the hidden enemy: the limbs keep their speed.
            EXPECT_GT(glm::length(limb(kLimbs[i]).velocity()), 12.f) << kLimbs[i];
        }
        ASSERT_EQ(activations.size(), 1u);
    }
}

TEST_F(Ragdoll, AnExplosionKillThrowsEveryLimbByTheExplosionForce) {
    enemy();
    const glm::vec3 centre(0.f, 0.f, -2.f);
    const float force = 600.f, radius = 6.f;
    std::vector<glm::vec3> expected;
    for (const char* name : kLimbs) {
        const eng::Rigidbody& b = limb(name);
        const glm::vec3 offset = b.transform().position() - centre;
        const float dv = force * (1.f - glm::length(offset) / radius) / b.mass * effects_test::kStep;
        expected.push_back(glm::normalize(offset) * dv);
    }

    effect->Activate(centre, force, radius);
    expectLimbsInPhysics(true);
    steps(1);

    const glm::vec3 gravity = (*tw)->module<eng::PhysicsWorld>()->gravity() * effects_test::kStep;
    for (size_t i = 0; i < std::size(kLimbs); ++i) {
        const glm::vec3 v = limb(kLimbs[i]).velocity() - gravity;
        EXPECT_NEAR(glm::length(v), glm::length(expected[i]), 0.05f * glm::length(expected[i])) << kLimbs[i];
        EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(expected[i])), 0.99f) << kLimbs[i];
    }
    EXPECT_EQ(activations.size(), 1u);
}

TEST_F(Ragdoll, TheBurstAppearsAboveTheEnemyAndTheBodyGoesFiveSecondsLater) {
    eng::Object& e = enemy({4.f, 0.f, 2.f});
    effect->Activate(glm::vec3(0.f));

    ASSERT_EQ(activations.size(), 1u);
    auto bursts = roots("Blood");
    ASSERT_EQ(bursts.size(), 1u);
    // Listeners receive the transform of the burst itself, not that of the enemy.
    EXPECT_EQ(activations[0], &bursts[0]->transform());
    EXPECT_NEAR(glm::distance(bursts[0]->transform().position(), glm::vec3(4.f, 0.8f, 2.f)), 0.f, 1e-5f);
    EXPECT_EQ(bursts[0]->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));

    // 245 frames leave the body just before its limit; ten more take it to 5.1 s.
    run(4.9f);
    EXPECT_TRUE(body) << "still there at 4.9 s";
    run(0.2f);
    EXPECT_FALSE(body) << "removed after 5 s";
    // Only the body is removed. The enemy object still exists, merely inactive.
    EXPECT_FALSE(e.activeSelf());
    EXPECT_EQ((*tw)->errorCount(), 0);
}

TEST_F(Ragdoll, ASecondActivationOfEitherFormDoesNothing) {
    enemy();
    effect->Activate(glm::vec3(-3.f, 1.2f, 0.f));
    const glm::vec3 v = limb("Torso").velocity();

    // This blow comes from the opposite side and would push the torso back. With no step between
    // the calls, an ignored activation leaves its velocity unchanged.
    effect->Activate(glm::vec3(3.f, 1.2f, 0.f));
    effect->Activate(glm::vec3(0.f, 1.f, 0.f), 1000.f, 10.f);

    EXPECT_EQ(activations.size(), 1u);
    EXPECT_EQ(roots("Blood").size(), 1u);
    EXPECT_NEAR(glm::distance(limb("Torso").velocity(), v), 0.f, 1e-4f);
}

TEST_F(Ragdoll, WithoutBodiesItStillBurstsRaisesActivatedAndHides) {
    for (bool explosion : {false, true}) {
        SCOPED_TRACE(explosion ? "explosion" : "blow");
        eng::Object& e = spawn(kBare, {1.f, 0.f, 0.f});
        auto* bare = e.getComponent<bw::RagdollActivator>();
        std::vector<eng::Transform*> raised;
        bare->Activated.add([&](eng::Transform* t) { raised.push_back(t); });
        steps(1);
        // Bursts last longer than one pass of this loop, so the one from the first pass is still
        // present in the second. The count is compared with its value beforehand, not with 1.
        const size_t burstsBefore = roots("Blood").size();

        if (explosion) bare->Activate(glm::vec3(0.f), 100.f, 3.f);
        else bare->Activate(glm::vec3(0.f));

        EXPECT_EQ(roots("Blood").size(), burstsBefore + 1);
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_NEAR(raised[0]->position().y, 0.8f, 1e-5f);
        EXPECT_FALSE(e.activeSelf());
        EXPECT_TRUE(bare->IsActivated());
    }
    // Two more frames let an error from the work after activation, such as handling the absent
    // body, reach the count.
    steps(2);
    EXPECT_EQ((*tw)->errorCount(), 0);
}

TEST_F(Ragdoll, TheEffectIsFoundThroughItsInterface) {
    eng::Object& e = enemy();
    bw::IEffect* found = e.getComponent<bw::IEffect>();
    // The cast matters: an interface base may lie at a different address from the whole object, so
    // both sides are compared as pointers to the interface.
    EXPECT_EQ(found, static_cast<bw::IEffect*>(effect));
}

// Reads every limb's velocities in the physics step, after the stabiliser (made earlier) ran.
class VelocityProbe : public eng::Component {
public:
    // Appends one entry per limb and step, in the order of bodies. With three limbs, entries 0 to
    // 2 belong to the first step and 3 to 5 to the second.
    void onFixedUpdate() override {
        for (auto& b : bodies) {
            seen.push_back(b->velocity());
            seenSpin.push_back(b->angularVelocity());
        }
    }
    std::vector<eng::Ref<eng::Rigidbody>> bodies;
    std::vector<glm::vec3> seen, seenSpin;
};

TEST_F(Ragdoll, WhileCapturedEveryAxisOfEveryLimbIsClampedEachStep) {
    eng::Object& e = enemy();
    auto* probe = (*tw)->activeScene()->createObject("Probe")->addComponent<VelocityProbe>();
    for (const char* name : kLimbs) probe->bodies.emplace_back(&limb(name));

    effect->SetKinenaticState(false);
    expectLimbsInPhysics(true);
    EXPECT_FALSE(e.getComponent<eng::Animator>()->enabled());
    EXPECT_TRUE(e.getComponent<bw::RagdollStabilisator>()->enabled());
    for (const char* name : kLimbs) {
        ASSERT_FALSE(limb(name).isKinematic);
        limb(name).setVelocity({20.f, -30.f, 3.f});
        limb(name).setAngularVelocity({-9.f, 2.f, 40.f});
    }
    steps(3);  // gravity adds to the fall between steps; every step clamps it back

    ASSERT_EQ(probe->seen.size(), 3 * std::size(kLimbs));
    for (size_t i = 0; i < probe->seen.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 v = probe->seen[i], w = probe->seenSpin[i];
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(v[axis]), 5.f + 1e-4f) << axis;
            EXPECT_LE(std::abs(w[axis]), 5.f + 1e-4f) << axis;
        }
        // Clamped axis by axis, not scaled as a whole: each fast axis sits at its limit (spin damping
        // takes a little off between steps), slow axes keep their value.
        EXPECT_NEAR(v.x, 5.f, 1e-4f);
        EXPECT_NEAR(v.y, -5.f, 1e-4f);
        EXPECT_NEAR(v.z, 3.f, 1e-4f);
        EXPECT_NEAR(w.x, -5.f, 0.02f);
        EXPECT_NEAR(w.z, 5.f, 0.02f);
    }

    effect->SetKinenaticState(true);  // the capture ends
    EXPECT_TRUE(e.getComponent<eng::Animator>()->enabled());
    for (const char* name : kLimbs) EXPECT_TRUE(limb(name).isKinematic) << name;
    expectLimbsInPhysics(false);
}

}  // namespace

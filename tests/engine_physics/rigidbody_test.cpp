// Rigid body motion: velocity writes, moves, forces, explosion falloff, drag, frozen rotation.
#include "physics_fixture.h"

using namespace physics_test;

namespace {

eng::Rigidbody* rbOf(eng::Object* o) { return o->getComponent<eng::Rigidbody>(); }

TEST_F(PhysicsFixture, KinematicBodyIgnoresVelocityWritesAndForces) {
    eng::Object* k = box("K", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    auto* rb = rbOf(k);
    // Velocity, force and explosion are tried in turn; none may leave anything behind that a later
    // step would apply.
    rb->setVelocity({5, 0, 0});
    rb->addForce({0, 100, 0}, eng::ForceMode::Impulse);
    rb->addExplosionForce(100, {-1, 0, 0}, 5);
    steps(10);
    EXPECT_EQ(rb->velocity(), glm::vec3(0));
    EXPECT_EQ(k->transform().position(), glm::vec3(0));
    // Made dynamic in code, a velocity written right after counts.
    rb->setKinematic(false);
    rb->setVelocity({5, 0, 0});
    // Read before any step: the switch to dynamic takes effect at once, not at the next step.
    EXPECT_FLOAT_EQ(rb->velocity().x, 5.f);
    steps(5);
    // 5 m/s over five steps of 0.02 s is 0.5 m; box() leaves gravity off.
    EXPECT_NEAR(k->transform().position().x, 0.5f, 1e-3f);
}

TEST_F(PhysicsFixture, KinematicMovePositionArrivesThisStepAndPushesWhatIsInTheWay) {
    eng::Object* pusher = box("Pusher", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    eng::Object* crate = box("Crate", {1.2f, 0, 0}, {1, 1, 1}, Body::Dynamic);
    auto* rb = rbOf(pusher);
    // The pusher's right face goes from x = 0.5 to 1.0 while the crate's left face is at 0.7, so
    // the move ends 0.3 m deep in the crate and has to push it.
    rb->movePosition({0.5f, 0, 0});
    rb->moveRotation(glm::angleAxis(0.1f, glm::vec3(0, 1, 0)));
    steps(1);
    EXPECT_EQ(pusher->transform().position(), glm::vec3(0.5f, 0, 0));
    EXPECT_NEAR(rb->velocity().x, 25.f, 1e-3f);  // 0.5 m in one 0.02 s step
    EXPECT_GT(rbOf(crate)->velocity().x, 1.f);
    steps(1);  // no move this step: it stays and reports rest
    EXPECT_EQ(pusher->transform().position(), glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(rb->velocity(), glm::vec3(0));
}

TEST_F(PhysicsFixture, DynamicMovePositionLandsOnThePointDespiteGravityAndDrag) {
    eng::Object* ball = sphere("Ball", {0, 5, 0}, 0.5f, Body::Dynamic, false, true);
    auto* rb = rbOf(ball);
    rb->drag = 2;
    // Lets the ball pick up falling speed first, so the move has to override an existing velocity
    // as well as gravity and drag.
    steps(3);
    // The target keeps the current height, so any gravity left in that step would show as a miss
    // in y.
    const glm::vec3 target = ball->transform().position() + glm::vec3(0.1f, 0, 0);
    rb->movePosition(target);
    steps(1);
    EXPECT_NEAR(glm::length(ball->transform().position() - target), 0.f, 1e-4f);
}

TEST_F(PhysicsFixture, ExplosionFallsOffLinearlyAndSparesKinematicAndFarBodies) {
    auto ball = [&](const char* name, glm::vec3 p, Body kind) { return rbOf(sphere(name, p, 0.25f, kind)); };
    eng::Rigidbody* near = ball("Near", {1, 0, 0}, Body::Dynamic);
    eng::Rigidbody* mid = ball("Mid", {0, 0, 3}, Body::Dynamic);
    // At 6 m this one lies beyond the explosion's radius of 5, where the push is zero rather than
    // negative.
    eng::Rigidbody* out = ball("Out", {6, 0, 0}, Body::Dynamic);
    eng::Rigidbody* kin = ball("Kinematic", {-1, 0, 0}, Body::Kinematic);
    eng::Rigidbody* lifted = ball("Lifted", {0, 0, -2}, Body::Dynamic);
    for (auto* rb : {near, mid, out, kin}) rb->addExplosionForce(10, {0, 0, 0}, 5, 0, eng::ForceMode::Impulse);
    // The upward modifier of 1 sets the direction as if the blast came from 1 m lower: from (0,
    // -1, 0) to (0, 0, -2) is (0, 1, -2), hence the ratio of 0.5 below. The strength uses the real
    // 2 m: 10 * (1 - 2 / 5) = 6.
    lifted->addExplosionForce(10, {0, 0, 0}, 5, 1, eng::ForceMode::Impulse);
    // 1 kg bodies: speed = 10 * (1 - d / 5), away from the centre.
    EXPECT_NEAR(near->velocity().x, 8.f, 1e-4f);
    // 10 * (1 - 3 / 5) = 4: distance is measured to the body's centre, not to the sphere's
    // surface.
    EXPECT_NEAR(mid->velocity().z, 4.f, 1e-4f);
    EXPECT_EQ(out->velocity(), glm::vec3(0));
    EXPECT_EQ(kin->velocity(), glm::vec3(0));
    // The upward modifier tilts the push up; its strength still follows the real distance.
    EXPECT_NEAR(glm::length(lifted->velocity()), 6.f, 1e-4f);
    EXPECT_NEAR(lifted->velocity().y / -lifted->velocity().z, 0.5f, 1e-4f);
    steps(1);
    EXPECT_EQ(kin->transform().position(), glm::vec3(-1, 0, 0));
}

TEST_F(PhysicsFixture, ForceModesAndDragFollowTheirUnits) {
    auto* a = rbOf(sphere("A", {0, 0, 0}, 0.5f, Body::Dynamic));
    auto* b = rbOf(sphere("B", {0, 0, 5}, 0.5f, Body::Dynamic));
    a->mass = 2;
    b->mass = 2;
    a->addForce({4, 0, 0}, eng::ForceMode::Impulse);          // 4 N*s on 2 kg
    b->addForce({4, 0, 0}, eng::ForceMode::VelocityChange);   // whatever the mass
    // Impulse and VelocityChange show in the velocity before any step: 4 / 2 = 2 here, and a plain
    // 4 for the other body.
    EXPECT_NEAR(a->velocity().x, 2.f, 1e-5f);
    EXPECT_NEAR(b->velocity().x, 4.f, 1e-5f);
    a->setVelocity({0, 0, 0});
    b->setVelocity({0, 0, 0});
    a->addForce({100, 0, 0}, eng::ForceMode::Force);          // for one 0.02 s step
    b->addForce({100, 0, 0}, eng::ForceMode::Acceleration);
    // These two modes act over the step: 100 N * 0.02 s / 2 kg = 1 m/s, against 100 m/s² * 0.02 s
    // = 2 m/s with mass left out.
    steps(1);
    EXPECT_NEAR(a->velocity().x, 1.f, 1e-4f);
    EXPECT_NEAR(b->velocity().x, 2.f, 1e-4f);
    // Drag 1/s: speed falls as exp(-t).
    a->drag = 1;
    a->setVelocity({10, 0, 0});
    // Fifty steps make one second, so about 3.68 m/s is left of the 10.
    steps(50);
    EXPECT_NEAR(a->velocity().x, 10.f * std::exp(-1.f), 0.02f);
}

TEST_F(PhysicsFixture, ForceAtPositionSpinsUnlessThatAxisIsFrozen) {
    auto* free = rbOf(box("Free", {0, 0, 0}, {1, 1, 1}, Body::Dynamic));
    auto* frozen = rbOf(box("Frozen", {5, 0, 0}, {1, 1, 1}, Body::Dynamic));
    frozen->freezeRotationY = true;
    free->addForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, eng::ForceMode::Impulse);
    // The point is in world space: 5.5 is 0.5 m off this body's centre, the same lever arm as for
    // the free one.
    frozen->addForceAtPosition({0, 0, 1}, {5.5f, 0, 0}, eng::ForceMode::Impulse);
    steps(1);
    // The angular impulse is -0.5 and a 1 kg unit cube has inertia 1/6, so the spin is near -3
    // rad/s.
    EXPECT_LT(free->angularVelocity().y, -1.f);  // r x F = (0.5, 0, 0) x (0, 0, 1) points down
    EXPECT_NEAR(frozen->angularVelocity().y, 0.f, 1e-6f);
    EXPECT_NEAR(free->velocity().z, 1.f, 1e-4f);
    // Freezing an axis takes away only the spin; the linear part of the push arrives in full.
    EXPECT_NEAR(frozen->velocity().z, 1.f, 1e-4f);
}

TEST_F(PhysicsFixture, TransformWritesTeleportAndRestingBodiesFallAsleep) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    eng::Object* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    auto* rb = rbOf(crate);
    rb->useGravity = true;
    // Four seconds of rest, enough for the body to be put to sleep.
    steps(200);
    EXPECT_TRUE(rb->isSleeping());
    // Writing the transform of a sleeping body has to wake it and move it; otherwise it would hang
    // in the air at the new place.
    crate->transform().setPosition({3, 4, 0});
    steps(1);
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_NEAR(crate->transform().position().x, 3.f, 1e-4f);
    EXPECT_LT(crate->transform().position().y, 4.f);  // falling from its new place
}

}  // namespace

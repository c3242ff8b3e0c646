// Kinematic bodies far from anything dynamic: their moves, velocities and pairs are the same as for
// those beside a dynamic body, and a dynamic body meets them as soon as it comes near.
#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

eng::Rigidbody* rbOf(eng::Object* o) { return o->getComponent<eng::Rigidbody>(); }

// A kinematic wall driven from afar into a crate resting (asleep) on the floor pushes it, and the
// crate's collision report carries the wall's speed.
TEST_F(PhysicsFixture, AKinematicBodyComingFromAfarPushesASleepingCrateAtItsOwnSpeed) {
    box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    eng::Object* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    rbOf(crate)->useGravity = true;
    eng::Object* wall = box("Wall", {-12, 0.5f, 0}, {0.5f, 1, 3}, Body::Kinematic);
    Recorder& heard = recorder(crate);
    steps(150);  // the crate settles and falls asleep
    ASSERT_TRUE(rbOf(crate)->isSleeping());
    heard.collisions.clear();

    const float speed = 5.f;  // 0.1 m a step
    glm::vec3 at = wall->transform().position();
    for (int i = 0; i < 300 && crate->transform().position().x < 2.f; ++i) {
        at.x += speed * kStep;
        rbOf(wall)->movePosition(at);
        steps(1);
        EXPECT_NEAR(rbOf(wall)->velocity().x, speed, 1e-3f) << "step " << i;
    }
    EXPECT_GT(crate->transform().position().x, 2.f);
    const eng::Collision* fromWall = nullptr;
    for (const eng::Collision& c : heard.collisions)
        if (c.collider->object().name() == "Wall") fromWall = &c;
    ASSERT_NE(fromWall, nullptr);
    EXPECT_NEAR(fromWall->relativeVelocity.x, speed, 0.1f);
}

// A ball thrown at a crowd of kinematic posts far from where it starts bounces off the first it
// meets; the posts keep reporting trigger pairs among a sensor of their own all along.
TEST_F(PhysicsFixture, ADynamicBallThrownIntoAKinematicCrowdHitsItAndTriggersStillSeeTheCrowd) {
    std::vector<eng::Object*> posts;
    for (int i = 0; i < 5; ++i) posts.push_back(box("Post" + std::to_string(i), {10.f + i, 0, 0}, {0.5f, 2, 0.5f}, Body::Kinematic));
    eng::Object* sensor = box("Sensor", {12, 0, 0}, {6, 1, 1}, Body::Static, true);
    eng::Object* ball = sphere("Ball", {0, 0, 0}, 0.25f, Body::Dynamic);
    Recorder& sensed = recorder(sensor);
    Recorder& hits = recorder(ball);
    steps(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sensed.count("enter:Post" + std::to_string(i)), 1) << i;

    rbOf(ball)->setVelocity({20, 0, 0});
    steps(40);
    EXPECT_EQ(hits.count("hit:Post0"), 1);
    EXPECT_LT(ball->transform().position().x, 10.f);  // bounced back off the first post
    EXPECT_LT(rbOf(ball)->velocity().x, 0.f);

    // The far posts move away and out of the sensor: they leave it though no dynamic body is near.
    for (int i = 3; i < 5; ++i) posts[static_cast<size_t>(i)]->transform().setPosition({30.f + i, 0, 0});
    steps(1);
    EXPECT_EQ(sensed.count("exit:Post3"), 1);
    EXPECT_EQ(sensed.count("exit:Post4"), 1);
    EXPECT_EQ(sensed.count("exit:Post0"), 0);
}

}  // namespace

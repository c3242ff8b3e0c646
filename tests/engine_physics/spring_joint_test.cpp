// Spring joints: strength as given, anchors moved every frame, removal, orphaned joints.
#include "engine/physics/spring_joint.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

struct SpringTest : PhysicsFixture {
    SpringTest() {
        post = box("Post", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, Body::Kinematic);
        bob = sphere("Bob", {0.1f, 0, 0}, 0.1f, Body::Dynamic);
        bob->getComponent<eng::Rigidbody>()->angularDrag = 0;
        joint = bob->addComponent<eng::SpringJoint>();
        joint->connectedBody = post->getComponent<eng::Rigidbody>();
        joint->spring = 1000;
        joint->damper = 0;
    }
    float x() const { return bob->transform().position().x; }
    eng::Object* post;
    eng::Object* bob;
    eng::SpringJoint* joint;
};

TEST_F(SpringTest, StiffSpringOscillatesAtItsOwnRate) {
    // 1000 N/m on 1 kg: a period of 0.2 s, ten zero crossings in one second. Weakened to the
    // 156 N/m Bullet falls back to at 50 Hz it would make about four.
    int crossings = 0;
    float previous = x();
    for (int i = 0; i < 50; ++i) {
        steps(1);
        if ((x() > 0) != (previous > 0)) ++crossings;
        previous = x();
    }
    EXPECT_TRUE(joint->isConnected());
    EXPECT_GE(crossings, 8);
    EXPECT_LE(crossings, 12);
}

TEST_F(SpringTest, ConnectedAnchorMovesEveryFrameAndRemovalFreesTheBody) {
    joint->damper = 60;  // about critical for 1000 N/m and 1 kg
    for (float z = 0; z <= 1.0f; z += 0.02f) {
        joint->connectedAnchor = {0, 0, z};  // in the post's space
        steps(1);
    }
    steps(50);
    EXPECT_NEAR(bob->transform().position().z, 1.0f, 0.02f);
    joint->destroy();
    steps(1);
    bob->getComponent<eng::Rigidbody>()->setVelocity({0, 0, -1});
    steps(25);
    EXPECT_NEAR(bob->transform().position().z, 0.5f, 0.02f);  // nothing pulls it back
}

TEST_F(SpringTest, JointWhoseConnectedBodyIsDestroyedIsDropped) {
    steps(2);
    ASSERT_TRUE(joint->isConnected());
    post->destroy();
    steps(1);
    EXPECT_FALSE(joint->isConnected());
    auto* rb = bob->getComponent<eng::Rigidbody>();
    rb->setVelocity({1, 0, 0});
    steps(10);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-3f);  // moves freely, no spring left
    // Given a new body, it springs again.
    eng::Object* other = box("Other", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, Body::Kinematic);
    joint->connectedBody = other->getComponent<eng::Rigidbody>();
    steps(1);
    EXPECT_TRUE(joint->isConnected());
}

TEST_F(SpringTest, AutoConfiguredAnchorStartsRelaxed) {
    joint->autoConfigureConnectedAnchor = true;
    joint->anchor = {0, 0, 0};
    bob->transform().setPosition({0.5f, 0, 0});
    steps(10);
    EXPECT_NEAR(joint->connectedAnchor.x, 0.5f, 1e-4f);
    EXPECT_NEAR(x(), 0.5f, 1e-4f);
}

}  // namespace

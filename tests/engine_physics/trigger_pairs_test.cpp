// Which collider pairs report, and when: the pair table, solid through trigger, step timing.
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// One row of the pair table: body kind and trigger flag of both colliders, and the kind of
// callback both must get.
struct PairCase {
    const char* name;
    Body a;
    bool aTrigger;
    Body b;
    bool bTrigger;
    enum { None, Trigger, Collision } expect;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

struct PairTable : PhysicsFixture, ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTable, OverlappingPairReportsToBothSidesOnce) {
    const PairCase& c = GetParam();
    eng::Object* a = box("A", {0, 0, 0}, {1, 1, 1}, c.a, c.aTrigger);
    // The unit boxes overlap by 0.4 m along x but fully along y and z, so the shallowest way out,
    // and with it the contact normal, lies along x.
    eng::Object* b = box("B", {0.6f, 0, 0}, {1, 1, 1}, c.b, c.bTrigger);
    Recorder& ra = recorder(a);
    Recorder& rb = recorder(b);
    steps(1);
    // Both counts are checked in every row, so a trigger pair must also stay free of hits and a
    // solid pair free of enters.
    const int triggers = c.expect == PairCase::Trigger ? 1 : 0;
    const int collisions = c.expect == PairCase::Collision ? 1 : 0;
    EXPECT_EQ(ra.count("enter:B"), triggers);
    EXPECT_EQ(rb.count("enter:A"), triggers);
    EXPECT_EQ(ra.count("hit:B"), collisions);
    EXPECT_EQ(rb.count("hit:A"), collisions);
    if (c.expect == PairCase::Collision) {
        // B lies towards +x: the normal a receiver gets points from the other collider to itself.
        ASSERT_EQ(ra.collisions.size(), 1u);
        EXPECT_LT(ra.collisions[0].normal.x, -0.9f);
        EXPECT_GT(rb.collisions[0].normal.x, 0.9f);
        // Holds for a static B too: it has no Rigidbody, so both sides are null.
        EXPECT_EQ(ra.collisions[0].rigidbody, b->getComponent<eng::Rigidbody>());
    }
    // Compares whole logs, so a stray stay or exit fails as well, not just an enter or a hit.
    if (c.expect == PairCase::None) {
        EXPECT_TRUE(ra.lines.empty());
        EXPECT_TRUE(rb.lines.empty());
    }
}

// The rows add up to two rules: a pair with at least one trigger reports trigger callbacks
// whatever the bodies, even static against static; two solids collide only if at least one of them
// has a Rigidbody. The row names become test name suffixes, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics, PairTable,
    ::testing::Values(PairCase{"StaticTrigger_DynamicSolid", Body::Static, true, Body::Dynamic, false, PairCase::Trigger},
                      PairCase{"StaticTrigger_KinematicSolid", Body::Static, true, Body::Kinematic, false, PairCase::Trigger},
                      PairCase{"StaticTrigger_StaticSolid", Body::Static, true, Body::Static, false, PairCase::Trigger},
                      PairCase{"KinematicTrigger_StaticSolid", Body::Kinematic, true, Body::Static, false, PairCase::Trigger},
                      PairCase{"KinematicTrigger_KinematicSolid", Body::Kinematic, true, Body::Kinematic, false, PairCase::Trigger},
                      PairCase{"DynamicTrigger_StaticSolid", Body::Dynamic, true, Body::Static, false, PairCase::Trigger},
                      PairCase{"DynamicTrigger_DynamicSolid", Body::Dynamic, true, Body::Dynamic, false, PairCase::Trigger},
                      PairCase{"StaticTrigger_StaticTrigger", Body::Static, true, Body::Static, true, PairCase::Trigger},
                      PairCase{"KinematicTrigger_DynamicTrigger", Body::Kinematic, true, Body::Dynamic, true, PairCase::Trigger},
                      PairCase{"KinematicSolid_KinematicSolid", Body::Kinematic, false, Body::Kinematic, false, PairCase::Collision},
                      PairCase{"KinematicSolid_StaticSolid", Body::Kinematic, false, Body::Static, false, PairCase::Collision},
                      PairCase{"DynamicSolid_StaticSolid", Body::Dynamic, false, Body::Static, false, PairCase::Collision},
                      PairCase{"DynamicSolid_KinematicSolid", Body::Dynamic, false, Body::Kinematic, false, PairCase::Collision},
                      PairCase{"DynamicSolid_DynamicSolid", Body::Dynamic, false, Body::Dynamic, false, PairCase::Collision},
                      PairCase{"StaticSolid_StaticSolid", Body::Static, false, Body::Static, false, PairCase::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, EnterStayExitFallOnTheStepsOfOverlap) {
    // A sphere (r 0.5) moved 0.1 per step along x through a unit box: they overlap while |x| < 1.
    box("Box", {0, 0, 0}, {1, 1, 1});
    // The odd 0.05 keeps each position clear of the limits at x = -1 and 1, where rounding could
    // decide the step: step 10 ends at -1.05, step 11 at -0.95.
    eng::Object* probe = sphere("Probe", {-2.05f, 0, 0}, 0.5f, Body::Kinematic, true);
    auto* rb = probe->getComponent<eng::Rigidbody>();
    Recorder& r = recorder(probe);
    int enterStep = -1, exitStep = -1, stays = 0;
    for (int n = 1; n <= 40; ++n) {
        // Computed from the start rather than added up, so rounding errors don't grow over the 40
        // steps.
        rb->movePosition({-2.05f + 0.1f * n, 0, 0});
        // Cleared before the step, so whatever is found afterwards belongs to step n.
        r.lines.clear();
        steps(1);
        if (r.count("enter:Box")) enterStep = n;
        if (r.count("exit:Box")) exitStep = n;
        stays += r.count("stay:Box");
    }
    EXPECT_EQ(enterStep, 11);  // x = -0.95
    EXPECT_EQ(exitStep, 31);   // x = 1.05
    EXPECT_EQ(stays, 20);      // steps 11..30, the entering step included
}

TEST_F(PhysicsFixture, FastBodyIsSeenInsideOnTheStepItArrives) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {1, 1, 1}, Body::Static, true);
    // It starts outside and ends the step at x = -0.5, right on the zone's face, where its 0.1 m
    // radius reaches inside. Overlaps therefore have to be taken from the positions after the
    // move, not before it.
    eng::Object* bullet = sphere("Bullet", {-1.7f, 0, 0}, 0.1f, Body::Dynamic);
    bullet->getComponent<eng::Rigidbody>()->setVelocity({60, 0, 0});  // 1.2 m per step
    Recorder& r = recorder(zone);
    steps(1);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"enter:Bullet", "stay:Bullet"}));
}

TEST_F(PhysicsFixture, SolidFallingThroughTriggerGetsTriggerCallbacksAndKeepsFalling) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {4, 1, 4}, Body::Static, true);
    eng::Object* ball = sphere("Ball", {0, 2, 0}, 0.25f, Body::Dynamic, false, true);
    Recorder& zr = recorder(zone);
    Recorder& br = recorder(ball);
    // The ball touches the zone from y = 0.75 down to -0.75; after one second it has fallen about
    // 4.9 m and is well past it, so the exit is due too.
    steps(50);
    EXPECT_EQ(zr.count("enter:Ball"), 1);
    EXPECT_EQ(zr.count("exit:Ball"), 1);
    EXPECT_EQ(br.count("enter:Zone"), 1);
    EXPECT_EQ(br.count("exit:Zone"), 1);
    // A solid ball against a trigger must not produce a collision on either side.
    EXPECT_EQ(zr.count("hit:Ball") + br.count("hit:Zone"), 0);
    // Nothing slowed it: free fall for one second.
    EXPECT_NEAR(ball->getComponent<eng::Rigidbody>()->velocity().y, -9.81f, 0.05f);
}

TEST_F(PhysicsFixture, CollisionEnterReportsOnceWithPointNormalAndRelativeVelocity) {
    // The top face is at y = 0, so the ball falls 1 m before contact: sqrt(2 * 9.81 * 1) = 4.43
    // m/s.
    eng::Object* floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    eng::Object* ball = sphere("Ball", {0, 1.5f, 0}, 0.5f, Body::Dynamic, false, true);
    Recorder& fr = recorder(floor);
    Recorder& br = recorder(ball);
    steps(150);  // falls, lands, rests
    // Resting on the floor for the remaining time must not report the collision again.
    ASSERT_EQ(br.collisions.size(), 1u);
    ASSERT_EQ(fr.collisions.size(), 1u);
    const eng::Collision& onBall = br.collisions[0];
    EXPECT_EQ(onBall.collider, floor->getComponent<eng::Collider>());
    // The floor has only a collider, so the ball is told of no body.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_NEAR(onBall.point.y, 0.f, 0.05f);
    EXPECT_GT(onBall.normal.y, 0.99f);
    // The sign shows the convention: the other side's velocity minus the receiver's. For the ball
    // that is 0 - (-4.4), upwards; for the floor below it is -4.4.
    EXPECT_GT(onBall.relativeVelocity.y, 3.f);  // it hit at about 4.4 m/s
    const eng::Collision& onFloor = fr.collisions[0];
    EXPECT_EQ(onFloor.rigidbody, ball->getComponent<eng::Rigidbody>());
    EXPECT_LT(onFloor.normal.y, -0.99f);
    EXPECT_LT(onFloor.relativeVelocity.y, -3.f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

}  // namespace

// Which pairs the engine tests at all: layers that meet, listeners, one body's own parts; and
// colliders that follow their transforms and bodies however those change.
#include "physics_fixture.h"

using namespace physics_test;

namespace {

constexpr int kPlayer = 8, kEnemy = 9, kSense = 15;

struct PairRules : PhysicsFixture {
    PairRules() {
        for (int l = 0; l < 32; ++l) physics.setLayerCollision(kSense, l, l == kPlayer);
    }
    eng::Object* on(eng::Object* o, int layer) {
        o->setLayer(layer);
        return o;
    }
};

TEST_F(PairRules, ASenseLayerMeetingOnlyThePlayersHearsPlayersAndNothingElse) {
    // A sense volume on a kinematic body, overlapping an enemy, another sense and a static wall
    // from the start; the player walks in and out.
    eng::Object* enemy = on(object("Enemy", {0, 0, 0}), kEnemy);
    body(enemy, Body::Kinematic);
    enemy->addComponent<eng::CapsuleCollider>();
    eng::Object* sight = on(object("Sight", {0, 0, 0}, enemy), kSense);
    auto* volume = sight->addComponent<eng::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 3;
    Recorder& heard = recorder(sight);
    on(sphere("OtherSight", {1, 0, 0}, 3.f, Body::Kinematic, true), kSense);
    on(box("Wall", {0, 0, 2}, {4, 2, 0.5f}), kEnemy);
    on(box("Crate", {-1, 0, 0}, {1, 1, 1}, Body::Dynamic), 0);
    eng::Object* player = on(box("Player", {10, 0, 0}, {1, 2, 1}, Body::Kinematic), kPlayer);
    eng::Object* aura = on(sphere("Aura", {10, 0, 0}, 0.5f, Body::Static, true), kPlayer);
    Recorder& playerHeard = recorder(player);
    auto* move = player->getComponent<eng::Rigidbody>();

    steps(3);
    EXPECT_TRUE(heard.lines.empty());
    move->movePosition({2, 0, 0});
    aura->transform().setPosition({-2, 0, 0});
    steps(2);
    move->movePosition({10, 0, 0});
    steps(1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"enter:Player", "enter:Aura", "stay:Player", "stay:Aura", "stay:Player",
                                                     "stay:Aura", "exit:Player", "stay:Aura"}));
    EXPECT_EQ(playerHeard.count("enter:Sight"), 1);
    EXPECT_EQ(playerHeard.count("exit:Sight"), 1);
    EXPECT_EQ(playerHeard.count("enter:OtherSight"), 1);
}

TEST_F(PairRules, ChangingTheLayerMatrixAtRunTimeEndsAndStartsTriggerPairs) {
    eng::Object* zone = on(box("Zone", {0, 0, 0}, {2, 2, 2}, Body::Static, true), 10);
    on(box("Walker", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic), kEnemy);
    Recorder& heard = recorder(zone);
    steps(1);
    physics.setLayerCollision(10, kEnemy, false);
    steps(1);
    physics.setLayerCollision(10, kEnemy, true);
    steps(1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"enter:Walker", "stay:Walker", "exit:Walker", "enter:Walker", "stay:Walker"}));
}

TEST_F(PairRules, SolidsWithoutADynamicSideAreTestedOnlyWhenASideListens) {
    eng::Object* a = box("A", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    eng::Object* b = box("B", {0.5f, 0, 0}, {1, 1, 1}, Body::Kinematic);
    box("Wall", {0, 0.5f, 0}, {3, 0.2f, 3});
    steps(2);
    EXPECT_EQ(physics.pairTestsLastStep(), 0u);  // kinematic with kinematic and with static: nobody listens

    Recorder& ra = recorder(a);
    steps(1);
    EXPECT_EQ(ra.lines, (std::vector<std::string>{"hit:B", "hit:Wall"}));
    EXPECT_EQ(physics.pairTestsLastStep(), 2u);
    ASSERT_EQ(ra.collisions.size(), 2u);
    EXPECT_LT(ra.collisions[0].normal.x, -0.9f);  // B lies towards +x
    EXPECT_EQ(ra.collisions[0].rigidbody, b->getComponent<eng::Rigidbody>());
    steps(3);
    EXPECT_EQ(ra.lines.size(), 2u);  // enter once, while they keep touching
}

TEST_F(PairRules, OverlappingSensesAndCrowdsWithoutThePlayerCostNoPairTests) {
    // Twenty sense volumes on top of each other and of twenty enemies, listened to.
    for (int i = 0; i < 20; ++i) {
        eng::Object* e = on(box("Enemy", {0.1f * i, 0, 0}, {1, 2, 1}, Body::Kinematic), kEnemy);
        eng::Object* s = on(object("Sense", {0.1f * i, 0, 0}, e), kSense);
        auto* volume = s->addComponent<eng::SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 8;
        recorder(s);
    }
    steps(2);
    EXPECT_EQ(physics.pairTestsLastStep(), 0u);
    on(box("Player", {0, 0, 0}, {1, 2, 1}, Body::Kinematic), kPlayer);
    steps(1);
    EXPECT_EQ(physics.pairTestsLastStep(), 20u);
}

TEST_F(PairRules, AReparentedColliderFollowsItsNewBody) {
    eng::Object* zone = box("Zone", {10, 0, 0}, {2, 2, 2}, Body::Static, true);
    Recorder& zoneHeard = recorder(zone);
    eng::Object* first = object("First", {0, 0, 0});
    auto* firstBody = body(first, Body::Kinematic);
    eng::Object* second = object("Second", {0, 0, 5});
    auto* secondBody = body(second, Body::Kinematic);
    Recorder& firstHeard = recorder(first);
    Recorder& secondHeard = recorder(second);
    eng::Object* part = object("Part", {0, 0, 0}, first);
    auto* partCollider = part->addComponent<eng::BoxCollider>();
    steps(1);
    ASSERT_EQ(partCollider->attachedRigidbody(), firstBody);

    part->setParent(second, false);  // keeps its local place: now at (0, 0, 5)
    steps(1);
    EXPECT_EQ(partCollider->attachedRigidbody(), secondBody);
    firstBody->movePosition({10, 0, 0});  // the old body goes into the zone alone: no collider
    steps(1);
    EXPECT_TRUE(zoneHeard.lines.empty());
    secondBody->movePosition({10, 0, 0});
    steps(1);
    EXPECT_EQ(zoneHeard.lines, (std::vector<std::string>{"enter:Part", "stay:Part"}));
    EXPECT_EQ(secondHeard.lines, (std::vector<std::string>{"enter:Zone", "stay:Zone"}));
    EXPECT_TRUE(firstHeard.lines.empty());
}

TEST_F(PairRules, AMovedParentMovesItsChildsTrigger) {
    eng::Object* post = box("Post", {5, 0, 0}, {1, 1, 1});
    Recorder& postHeard = recorder(post);
    eng::Object* holder = object("Holder", {0, 0, 0});
    eng::Object* mid = object("Mid", {0, 0, 0}, holder);
    eng::Object* probe = sphere("Probe", {0, 0, 0}, 0.5f, Body::Static, true);
    probe->setParent(mid, false);
    steps(2);
    EXPECT_TRUE(postHeard.lines.empty());
    holder->transform().setPosition({5, 0, 0});  // two levels up
    steps(1);
    EXPECT_EQ(postHeard.lines, (std::vector<std::string>{"enter:Probe", "stay:Probe"}));
    EXPECT_EQ(names(physics.overlapSphere({5, 0, 0}, 0.1f, eng::kAllLayers, true)), (std::vector<std::string>{"Post", "Probe"}));
    mid->transform().setLocalPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(postHeard.count("exit:Probe"), 1);
}

TEST_F(PairRules, TriggerTouchingIsRightForPairsNobodyListensTo) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, Body::Static, true);
    eng::Object* walker = box("Walker", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    auto* walkerCollider = walker->getComponent<eng::Collider>();
    steps(1);
    EXPECT_TRUE(physics.isTriggerTouching(*zone, *walkerCollider));
    EXPECT_TRUE(physics.isTriggerTouching(*walker, *zone->getComponent<eng::Collider>()));
    walker->getComponent<eng::Rigidbody>()->movePosition({5, 0, 0});
    steps(1);
    EXPECT_FALSE(physics.isTriggerTouching(*zone, *walkerCollider));
}

TEST_F(PairRules, RestingBodiesFallAsleepThoughGameCodeWritesTheirVelocityBack) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    eng::Object* piece = box("Piece", {0, 0.6f, 0}, {1, 1, 1}, Body::Dynamic);
    auto* rb = piece->getComponent<eng::Rigidbody>();
    rb->useGravity = true;
    for (int i = 0; i < 250 && !rb->isSleeping(); ++i) {
        // As a ragdoll's speed limit does: the clamp of a slow body writes back what it read.
        rb->setVelocity(glm::clamp(rb->velocity(), glm::vec3(-5), glm::vec3(5)));
        rb->setAngularVelocity(glm::clamp(rb->angularVelocity(), glm::vec3(-5), glm::vec3(5)));
        steps(1);
    }
    EXPECT_TRUE(rb->isSleeping());
    rb->setVelocity({0, 3, 0});  // a real change still wakes it
    EXPECT_FALSE(rb->isSleeping());
}

}  // namespace

TEST_F(PairRules, AStandaloneTriggerThatBecomesABodysSolidAndIsResizedIsTestedAsThatBody) {
    // A spell orb's life: a lone trigger (a pick-up), then a solid part of its own kinematic body
    // (thrown) and at once resized. Its old collision object must never be tested again, since
    // it named the shape the resize freed.
    eng::Object* orb = object("Orb", {0, 0, 0});
    auto* shape = orb->addComponent<eng::SphereCollider>();
    shape->isTrigger = true;
    shape->radius = 0.5f;
    eng::Object* zone = box("Zone", {0, 0, 0}, {3, 3, 3}, Body::Static, true);
    Recorder& heard = recorder(zone);
    steps(1);
    EXPECT_EQ(heard.count("enter:Orb"), 1);

    body(orb, Body::Kinematic);
    shape->setTrigger(false);
    shape->setRadius(0.8f);
    steps(2);
    shape->setRadius(0.3f);
    steps(1);
    EXPECT_GE(heard.count("enter:Orb"), 2) << "the solid orb is a new collider to the zone";
    EXPECT_GE(heard.count("stay:Orb"), 3);
}

// Cost of physics steps.
// - Capsules: N awake capsule bodies standing on a floor (upright, as characters stand: rotation
//   about X and Z frozen), spaced so that each touches only the floor.
// - SenseCrowd: the shape of a fight: N kinematic capsules walking in small circles, each with a
//   sight sphere (radius 8) and a reach sphere (0.8) on a sense layer that meets only the player's,
//   listened to as the enemies' sight and reach are; the crowd does not collide with itself. One
//   player capsule stands in the middle.
// - SenseCrowdFloor: the same scene in Bullet alone, the least any engine pays for it: the kinematic
//   capsules stepped in a Bullet world, and each sense sphere tested against the player directly.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include "bench/library_floor.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr int kPlayerLayer = 8, kEnemyLayer = 9, kSenseLayer = 15;
constexpr float kCrowdSpacing = 0.92f;  // as the fight places its enemies
constexpr float kSightRadius = 8.f, kReachRadius = 0.8f;

void BM_Physics_Capsules(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    bench_floor::Capsules capsules(n);  // the same scene the fight's floor times
    for (auto _ : state) capsules.step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Physics_Capsules)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Where crowd member i stands: a square grid around the player, leaving his spot free.
glm::vec3 crowdSpot(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n + 1))));
    int cell = i >= (side * side) / 2 ? i + 1 : i;
    return {(cell % side - side / 2) * kCrowdSpacing, 0.f, (cell / side - side / 2) * kCrowdSpacing};
}
// A small circle around the spot, a different phase for each, as walking agents jostle.
glm::vec3 walk(glm::vec3 spot, int i, int frame) {
    const float a = 0.05f * static_cast<float>(frame) + 0.7f * static_cast<float>(i);
    return spot + glm::vec3(0.1f * std::cos(a), 0.f, 0.1f * std::sin(a));
}

// Listens as the sight and reach volumes do: enter and exit of the player.
class SenseListener : public eng::Component {
public:
    void onTriggerEnter(eng::Collider&) override { ++inside; }
    void onTriggerExit(eng::Collider&) override { --inside; }
    int inside = 0;
};

void BM_Physics_SenseCrowd(benchmark::State& state) {
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    eng::Scene& scene = world.createScene("bench");
    eng::PhysicsWorld& physics = *world.module<eng::PhysicsWorld>();
    for (int l = 0; l < 32; ++l) physics.setLayerCollision(kSenseLayer, l, l == kPlayerLayer);
    physics.setLayerCollision(kEnemyLayer, kEnemyLayer, false);
    const auto n = static_cast<int>(state.range(0));

    eng::Object* player = scene.createObject("Player");
    player->setLayer(kPlayerLayer);
    player->addComponent<eng::Rigidbody>()->isKinematic = true;
    auto* playerCapsule = player->addComponent<eng::CapsuleCollider>();
    playerCapsule->center = {0, 0.9f, 0};
    playerCapsule->radius = 0.35f;
    playerCapsule->height = 1.8f;

    std::vector<eng::Rigidbody*> crowd;
    std::vector<glm::vec3> spots;
    std::vector<SenseListener*> sights;
    for (int i = 0; i < n; ++i) {
        eng::Object* o = scene.createObject("Enemy");
        o->setLayer(kEnemyLayer);
        spots.push_back(crowdSpot(i, n));
        o->transform().setPosition(spots.back());
        auto* rb = o->addComponent<eng::Rigidbody>();
        rb->isKinematic = true;
        auto* capsule = o->addComponent<eng::CapsuleCollider>();
        capsule->center = {0, 0.95f, 0};
        capsule->radius = 0.42f;
        capsule->height = 1.9f;
        for (float radius : {kSightRadius, kReachRadius}) {
            eng::Object* sense = scene.createObject(radius > 1.f ? "Sight" : "Reach", o);
            sense->setLayer(kSenseLayer);
            sense->transform().setLocalPosition({0, 1.f, 0});
            auto* sphere = sense->addComponent<eng::SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = radius;
            auto* listener = sense->addComponent<SenseListener>();
            if (radius > 1.f) sights.push_back(listener);
        }
        crowd.push_back(rb);
    }
    const float dt = world.time().fixedDeltaTime();
    int frame = 0;
    auto stepOnce = [&] {
        ++frame;
        for (int i = 0; i < n; ++i) crowd[static_cast<size_t>(i)]->movePosition(walk(spots[static_cast<size_t>(i)], i, frame));
        physics.fixedStep(dt);
    };
    for (int i = 0; i < 10; ++i) stepOnce();
    for (auto _ : state) stepOnce();
    int seeing = 0;
    for (auto* s : sights) seeing += s->inside > 0;
    state.counters["seeing_player"] = seeing;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Physics_SenseCrowd)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The floor of the scene above.
void BM_Physics_SenseCrowdFloor(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &config);
    const auto n = static_cast<int>(state.range(0));
    // Collision groups: the crowd meets the player, never itself.
    const int playerGroup = 1 << 1, crowdGroup = 1 << 2;

    btCapsuleShape playerShape(0.35f, 1.1f);
    btRigidBody::btRigidBodyConstructionInfo playerInfo(0.f, nullptr, &playerShape);
    btRigidBody playerBody(playerInfo);
    playerBody.setCollisionFlags(playerBody.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    playerBody.setActivationState(DISABLE_DEACTIVATION);
    playerBody.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0)));
    dynamics.addRigidBody(&playerBody, playerGroup, crowdGroup);

    btCapsuleShape crowdShape(0.42f, 1.06f);
    std::vector<std::unique_ptr<btRigidBody>> crowd;
    std::vector<glm::vec3> spots;
    for (int i = 0; i < n; ++i) {
        spots.push_back(crowdSpot(i, n));
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, &crowdShape);
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        dynamics.addRigidBody(body.get(), crowdGroup, playerGroup);
        crowd.push_back(std::move(body));
    }
    // A sphere touches the upright player capsule when it is within its radius plus the capsule's
    // of the capsule's axis segment.
    const btVector3 axisLow(0, 0.35f, 0), axisHigh(0, 1.45f, 0);
    auto touchesPlayer = [&](const btVector3& centre, float radius) {
        const float y = std::clamp(centre.y(), axisLow.y(), axisHigh.y());
        const btVector3 nearest(0, y, 0);
        const float reach = radius + 0.35f;
        return (centre - nearest).length2() <= reach * reach;
    };
    int frame = 0, seeing = 0;
    auto stepOnce = [&] {
        ++frame;
        for (int i = 0; i < n; ++i) {
            const glm::vec3 p = walk(spots[static_cast<size_t>(i)], i, frame);
            crowd[static_cast<size_t>(i)]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, 0.95f, p.z)));
        }
        dynamics.stepSimulation(1.f / 50.f, 0);
        seeing = 0;
        for (int i = 0; i < n; ++i) {
            const btVector3 senses = crowd[static_cast<size_t>(i)]->getWorldTransform().getOrigin() + btVector3(0, 0.05f, 0);
            seeing += touchesPlayer(senses, kSightRadius);
            benchmark::DoNotOptimize(touchesPlayer(senses, kReachRadius));
        }
    };
    for (int i = 0; i < 10; ++i) stepOnce();
    for (auto _ : state) stepOnce();
    for (auto& body : crowd) dynamics.removeRigidBody(body.get());
    dynamics.removeRigidBody(&playerBody);
    state.counters["seeing_player"] = seeing;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Physics_SenseCrowdFloor)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

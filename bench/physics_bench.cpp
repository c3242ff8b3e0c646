// Cost of one physics step with N awake capsule bodies standing on a floor (upright, as characters
// stand: rotation about X and Z frozen), spaced so that each touches only the floor.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

void BM_Physics_Capsules(benchmark::State& state) {
    eng::WorldConfig config;
    config.echoLog = false;
    eng::World world(config);
    eng::Scene& scene = world.createScene("bench");
    const auto n = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const float spacing = 1.5f;

    eng::Object* floor = scene.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<eng::BoxCollider>()->size = {side * spacing + 10.f, 1.f, side * spacing + 10.f};

    std::vector<eng::Rigidbody*> bodies;
    for (int i = 0; i < n; ++i) {
        eng::Object* o = scene.createObject("Capsule");
        o->transform().setPosition({(i % side - side / 2) * spacing, 1.f, (i / side - side / 2) * spacing});
        auto* rb = o->addComponent<eng::Rigidbody>();
        rb->freezeRotationX = true;
        rb->freezeRotationZ = true;
        o->addComponent<eng::CapsuleCollider>();
        bodies.push_back(rb);
    }
    eng::PhysicsWorld& physics = *world.module<eng::PhysicsWorld>();
    const float dt = world.time().fixedDeltaTime();
    for (int i = 0; i < 50; ++i) physics.fixedStep(dt);  // settled on the floor

    for (auto _ : state) {
        for (auto* rb : bodies) rb->wakeUp();  // resting bodies would fall asleep after two seconds
        physics.fixedStep(dt);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Physics_Capsules)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

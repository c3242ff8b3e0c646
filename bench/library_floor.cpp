/*
 * Sets up two small worlds and drives one engine module in each directly, so that timing a step
 * leaves out the rest of a frame. The constructors do the slow work: they build the scene and run
 * it until the bodies rest or the agents are moving. After that, step() touches only the physics
 * or the navigation module. Crowd can stop early with ok_ still false, so ok() has to be asked
 * before its steps are timed.
 */
#include "bench/library_floor.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace bench_floor {

namespace {

std::unique_ptr<eng::World> quietWorld() {
    eng::WorldConfig config;
    config.echoLog = false;
    return std::make_unique<eng::World>(config);
}

void addSurface(eng::Scene& scene, eng::NavSurfaceKind kind, glm::vec3 center, glm::vec3 size) {
    eng::Object* o = scene.createObject("Surface");
    o->transform().setPosition(center);
    o->transform().setLocalScale(size);
    o->addComponent<eng::NavSurface>()->kind = kind;
}

}  // namespace

Capsules::Capsules(int count) : world_(quietWorld()) {
    eng::Scene& scene = world_->createScene("capsules");
    // The smallest square grid that holds them all: 10 capsules give side 4, and a floor 4 * 1.5 +
    // 10 = 16 across, which leaves a margin around the outer ones.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float spacing = 1.5f;
    eng::Object* floor = scene.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<eng::BoxCollider>()->size = {side * spacing + 10.f, 1.f, side * spacing + 10.f};
    for (int i = 0; i < count; ++i) {
        eng::Object* o = scene.createObject("Capsule");
        o->transform().setPosition({(i % side - side / 2) * spacing, 1.f, (i / side - side / 2) * spacing});
        auto* rb = o->addComponent<eng::Rigidbody>();
        rb->freezeRotationX = true;
        rb->freezeRotationZ = true;
        o->addComponent<eng::CapsuleCollider>();
        bodies_.push_back(rb);
    }
    dt_ = world_->time().fixedDeltaTime();
    for (int i = 0; i < 50; ++i) world_->module<eng::PhysicsWorld>()->fixedStep(dt_);  // settled on the floor
}

// Defaulted here, where World is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Capsules::~Capsules() = default;

void Capsules::step() {
    for (auto* rb : bodies_) rb->wakeUp();  // resting bodies would fall asleep after two seconds
    world_->module<eng::PhysicsWorld>()->fixedStep(dt_);
}

Crowd::Crowd(int count) : world_(quietWorld()) {
    eng::Scene& scene = world_->createScene("crowd");
    addSurface(scene, eng::NavSurfaceKind::Walkable, {0, -0.5f, 0}, {60, 1, 60});
    // The even sums pick 13 of the 25 cells, a checkerboard of pillars that includes the centre.
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z)
            if ((x + z) % 2 == 0) addSurface(scene, eng::NavSurfaceKind::Obstacle, {x * 10.f, 1.f, z * 10.f}, {2, 2, 2});
    auto* nav = world_->module<eng::Navigation>();
    // The surfaces must exist before this call, and the agents' spots are tested against the mesh
    // it builds.
    if (!nav->rebuild()) return;
    // Agents on a grid 1.8 apart over the arena, skipping spots the pillars take.
    for (int i = 0; agents_.size() < static_cast<size_t>(count) && i < 33 * 33; ++i) {
        // Columns and rows run from -28.8 to 28.8, inside the 60-wide ground; i = 34 is column 1,
        // row 1, at (-27, -27).
        const glm::vec3 spot{-28.8f + 1.8f * static_cast<float>(i % 33), 0.f, -28.8f + 1.8f * static_cast<float>(i / 33)};
        if (!nav->samplePosition(spot, 0.2f)) continue;
        eng::Object* o = scene.createObject("Agent");
        o->transform().setPosition(spot);
        agents_.push_back(o->addComponent<eng::NavAgent>());
    }
    if (agents_.size() < static_cast<size_t>(count)) return;
    world_->step(1.f / 60.f);  // sets the frame time the crowd update reads
    for (int i = 0; i < 60; ++i) step();  // under way before measuring
    ok_ = true;
}

Crowd::~Crowd() = default;

void Crowd::step() {
    // Own clock, since World time stands still here; the target moves at 20 * 0.3 = 6 units a
    // second.
    t_ += 1.f / 60.f;
    const glm::vec3 target{20.f * std::cos(0.3f * t_), 0.f, 20.f * std::sin(0.3f * t_)};
    for (eng::NavAgent* a : agents_) a->setDestination(target);
    world_->module<eng::Navigation>()->update();
}

}  // namespace bench_floor

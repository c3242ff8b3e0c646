/*
 * Gives the physics tests a world in which one frame equals one physics step, so a test can count
 * steps and turn them into seconds at 0.02 s each. Tests build objects through the box and sphere
 * helpers, attach a Recorder where callbacks matter, advance with steps() and then read the
 * recorded lines. The helpers create objects in the world's active scene, while the scene member
 * stays bound to the one the fixture started with. Bodies and colliders are configured through
 * their fields before the first step.
 */
#pragma once
// A scene stepped one physics step per frame, helpers that build bodies and colliders, and a
// component that records the trigger and collision callbacks its object receives.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_world.h"

namespace physics_test {

// Lines such as "enter:B", "stay:B", "exit:B", "hit:B" (the other collider's object name).
class Recorder : public eng::Component {
public:
    std::vector<std::string> lines;
    std::vector<eng::Collision> collisions;
    // Runs after the line is stored, so an event stays on record even if the handler throws or
    // changes the scene. May be left empty.
    std::function<void(const std::string& what, eng::Collider& other)> onEvent;

    // Matches whole lines, so "enter:B" doesn't count "enter:Box".
    int count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
    void onTriggerEnter(eng::Collider& c) override { record("enter", c); }
    void onTriggerStay(eng::Collider& c) override { record("stay", c); }
    void onTriggerExit(eng::Collider& c) override { record("exit", c); }
    void onCollisionEnter(const eng::Collision& c) override {
        // Stored by value, so the contact data can be checked after the callback has returned.
        collisions.push_back(c);
        record("hit", *c.collider);
    }

private:
    void record(const char* what, eng::Collider& other) {
        lines.push_back(std::string(what) + ":" + other.object().name());
        if (onEvent) onEvent(what, other);
    }
};

// Static means no Rigidbody at all, only a collider.
enum class Body { Static, Kinematic, Dynamic };

struct PhysicsFixture : ::testing::Test {
    static constexpr float kStep = 0.02f;

    PhysicsFixture() : scene(tw.scene()), physics(*tw->module<eng::PhysicsWorld>()) { tw->time().setFixedDeltaTime(kStep); }

    void steps(int n) { tw.frames(n, kStep); }

    eng::Object* object(const std::string& name, glm::vec3 position, eng::Object* parent = nullptr) {
        // Uses the active scene rather than the scene member, so the helpers still work after a
        // test has replaced the scene.
        eng::Object* o = tw->activeScene()->createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    eng::Rigidbody* body(eng::Object* o, Body kind, bool gravity = false) {
        if (kind == Body::Static) return nullptr;
        auto* rb = o->addComponent<eng::Rigidbody>();
        rb->isKinematic = kind == Body::Kinematic;
        rb->useGravity = gravity;
        return rb;
    }
    eng::Object* box(const std::string& name, glm::vec3 position, glm::vec3 size, Body kind = Body::Static,
                     bool trigger = false) {
        eng::Object* o = object(name, position);
        body(o, kind);
        auto* c = o->addComponent<eng::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    eng::Object* sphere(const std::string& name, glm::vec3 position, float radius, Body kind = Body::Static,
                        bool trigger = false, bool gravity = false) {
        eng::Object* o = object(name, position);
        body(o, kind, gravity);
        auto* c = o->addComponent<eng::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return o;
    }
    // Returns the same Recorder on repeated calls. The first call attaches it, so earlier events
    // aren't in its lines.
    Recorder& recorder(eng::Object* o) {
        if (auto* r = o->getComponent<Recorder>()) return *r;
        return *o->addComponent<Recorder>();
    }
    static std::vector<std::string> names(const std::vector<eng::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->object().name());
        return out;
    }

    // Must stay declared before the two references: members are initialised in declaration order
    // and both are taken from it.
    testing_support::TestWorld tw;
    eng::Scene& scene;
    eng::PhysicsWorld& physics;
};

}  // namespace physics_test

#pragma once
// Small arenas built in code: box floors and obstacles, agents, and frame helpers.
#include <gtest/gtest.h>

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "tests/support/test_world.h"

namespace nav_test {

// An axis-aligned box in world space (x/z footprint is what matters to walkers).
struct Box {
    glm::vec3 center, size;
    bool containsXZ(glm::vec3 p, float margin = 0.f) const {
        return std::abs(p.x - center.x) < size.x * 0.5f + margin && std::abs(p.z - center.z) < size.z * 0.5f + margin;
    }
};

struct NavFixture : ::testing::Test {
    testing_support::TestWorld tw;
    eng::Scene& scene = tw.scene();
    eng::Navigation* nav = tw->module<eng::Navigation>();

    eng::Object* surface(const char* name, eng::NavSurfaceKind kind, Box b) {
        eng::Object* o = scene.createObject(name);
        o->transform().setPosition(b.center);
        o->transform().setLocalScale(b.size);
        o->addComponent<eng::NavSurface>()->kind = kind;
        return o;
    }
    // A floor whose top is y = 0.
    eng::Object* floor(float width = 20.f, float depth = 20.f) {
        return surface("Floor", eng::NavSurfaceKind::Walkable, {{0.f, -0.5f, 0.f}, {width, 1.f, depth}});
    }
    eng::Object* obstacle(const char* name, Box b) { return surface(name, eng::NavSurfaceKind::Obstacle, b); }

    eng::NavAgent* agent(const char* name, glm::vec3 at) {
        eng::Object* o = scene.createObject(name);
        o->transform().setPosition(at);
        return o->addComponent<eng::NavAgent>();
    }

    void frames(int n) { tw.frames(n); }
    // Steps until done() holds (checked after each frame) or maxFrames pass; returns whether it held.
    bool runUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            tw.frames(1);
            if (eachFrame) eachFrame();
            if (done()) return true;
        }
        return false;
    }
    static float flatDistance(glm::vec3 a, glm::vec3 b) { return eng::horizontalDistance(a, b); }
};

}  // namespace nav_test

/*
 * Gives each test its own world with a brain on the object "Main", adds cameras and targets to
 * that scene, and reads the result back from the brain's transform. Members are initialised in
 * declaration order, so the world must stay first, then the scene, then the brain.
 */
#pragma once
// A scene with a main camera brain and helpers to place virtual cameras and targets.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_module.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace camera_test {

struct CameraScene : ::testing::Test {
    testing_support::TestWorld tw;
    eng::Scene& scene = tw.scene();
    eng::CameraBrain* brain = scene.createObject("Main")->addComponent<eng::CameraBrain>();

    eng::VirtualCamera* camera(const std::string& name, glm::vec3 position, int priority = 10, bool active = true) {
        eng::Object* o = scene.createObject(name);
        o->transform().setPosition(position);
        auto* c = o->addComponent<eng::VirtualCamera>();
        c->priority = priority;
        // Comes last: an inactive camera is fully set up before any frame runs.
        o->setActive(active);
        return c;
    }
    eng::Object* target(const std::string& name, glm::vec3 position) {
        eng::Object* o = scene.createObject(name);
        o->transform().setPosition(position);
        return o;
    }
    glm::vec3 shown() const { return brain->transform().position(); }
};

}  // namespace camera_test

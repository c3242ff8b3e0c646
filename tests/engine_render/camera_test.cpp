// The camera's conventions: it looks along its +Z, +X is screen right, +Y is screen up; screen
// points and rays agree with each other. No GL needed.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/support/test_world.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with a new world holding one camera. No platform
    // is attached; the screen size is passed to each projection call instead.
    void SetUp() override {
        eng::Object* o = tw.scene().createObject("Camera");
        camera = o->addComponent<eng::Camera>();
    }
    testing_support::TestWorld tw;
    eng::Camera* camera = nullptr;
    // The centre of this screen is (400, 300). Screen y grows downwards, so a point higher in the
    // world has a smaller y.
    const glm::ivec2 screen{800, 600};
};

TEST_F(CameraTest, LooksAlongPlusZWithPlusXRightAndPlusYUp) {
    const glm::vec3 centre = camera->worldToScreenPoint({0, 0, 10}, screen);
    EXPECT_NEAR(centre.x, 400.f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.f, 1e-3f);
    // The z of a screen point is the distance along the camera's forward axis, so it goes negative
    // for points behind.
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    EXPECT_GT(camera->worldToScreenPoint({1, 0, 10}, screen).x, 400.f);
    EXPECT_LT(camera->worldToScreenPoint({0, 1, 10}, screen).y, 300.f);
    EXPECT_LT(camera->worldToScreenPoint({0, 0, -10}, screen).z, 0.f) << "behind the camera";

    // A 60 degree vertical field of view: a point at 30 degrees above the axis is on the top edge.
    const glm::vec3 top = camera->worldToScreenPoint({0, std::tan(glm::radians(30.f)) * 10.f, 10}, screen);
    // Relies on the default field of view. Half of 60 degrees is 30, and tan(30) * 10 is about
    // 5.77 units up at depth 10, which lands on row 0.
    EXPECT_NEAR(top.y, 0.f, 1e-2f);
}

TEST_F(CameraTest, FollowsItsObjectAndFieldOfView) {
    camera->transform().setPosition({5, 10, 0});
    camera->transform().setRotation(eng::fromEuler({90, 0, 0}));  // pitched straight down, +Z up the screen
    const glm::vec3 below = camera->worldToScreenPoint({5, 0, 0}, screen);
    EXPECT_NEAR(below.x, 400.f, 1e-2f);
    EXPECT_NEAR(below.y, 300.f, 1e-2f);
    EXPECT_LT(camera->worldToScreenPoint({5, 0, 1}, screen).y, 300.f);
    EXPECT_GT(camera->worldToScreenPoint({6, 0, 0}, screen).x, 400.f);

    const float edgeAt60 = camera->worldToScreenPoint({6, 0, 0}, screen).x;
    camera->fieldOfView = 30.f;
    EXPECT_GT(camera->worldToScreenPoint({6, 0, 0}, screen).x, edgeAt60) << "a narrower view magnifies";
}

TEST_F(CameraTest, ScreenRaysPassThroughThePointsThatProjectThere) {
    camera->transform().setPosition({1, 2, 3});
    camera->transform().setRotation(eng::fromEuler({35, -40, 0}));
    for (glm::vec3 p : {glm::vec3(-3, 0, 8), glm::vec3(2, 1, 6), glm::vec3(0, -2, 12)}) {
        const glm::vec3 s = camera->worldToScreenPoint(p, screen);
        const eng::Ray ray = camera->screenPointToRay({s.x, s.y}, screen);
        const glm::vec3 toPoint = p - ray.origin;
        // The cross product with a unit direction gives the perpendicular distance from the point
        // to the ray. The limit grows with range, so a point 10 units away may be 0.01 off.
        const float off = glm::length(glm::cross(toPoint, ray.direction));
        EXPECT_LT(off, 1e-3f * glm::length(toPoint));
        // A ray pointing exactly the wrong way would also have a zero cross product, so the sign
        // along the ray is checked separately.
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.f);
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstMarkedMainElseTheFirstEnabled) {
    auto* renderer = tw->module<eng::Renderer>();
    auto* second = tw->activeScene()->createObject("Second")->addComponent<eng::Camera>();
    EXPECT_EQ(renderer->mainCamera(), camera);
    camera->isMain = false;
    // Cameras are marked main by default, which is why clearing the first mark hands over to the
    // second. With both marks cleared, the first enabled camera wins again although it is
    // unmarked.
    EXPECT_EQ(renderer->mainCamera(), second);
    second->isMain = false;
    EXPECT_EQ(renderer->mainCamera(), camera);
    camera->setEnabled(false);
    // A camera drops out either by its component being disabled or by its object being inactive.
    // With both gone the result is null, which callers have to handle.
    second->object().setActive(false);
    EXPECT_EQ(renderer->mainCamera(), nullptr);
}

}  // namespace

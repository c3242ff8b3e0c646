// A camera setup written in a scene file: the fields by name, and the main camera's yaw read by
// a component created before the brain.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_module.h"
#include "engine/camera/track_cart.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/reflect/fields.h"
#include "tests/support/test_world.h"

namespace camera_test {

// Reads the camera yaw when created, the way the hero's mover does.
struct YawReader : eng::Component {
    // Runs during scene loading, so the result depends on what can be read of the main camera at
    // that moment.
    void onCreate() override { yaw = eng::CameraModule::mainCameraYaw(world()); }
    // Starts at -1 because 0 is a real answer, the one given when there is no main camera.
    float yaw = -1.f;
};
// Lets the scene file below name this component by its type.
BW_REGISTER_COMPONENT(YawReader);

}  // namespace camera_test

namespace {

using testing_support::TempDir;
using testing_support::TestWorld;

TEST(CameraSceneFile, LoadsAndRunsAnOrbitThenBlendsToTheTracker) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // world opens the directory.
    std::ofstream(dir.path() / "project.json") << R"({"scenes": ["scenes/arena.json"]})";
    // Hero stands before Main on purpose: its YawReader is created while the brain is not. The
    // tracker starts inactive, leaving the orbital camera as the only candidate of the two that
    // share priority 20.
    std::ofstream(dir.path() / "scenes/arena.json") << R"({"objects": [
        {"name": "Hero", "position": [0, 0, 0], "components": [{"type": "YawReader"}]},
        {"name": "Orbit", "components": [{"type": "CameraTrack", "looped": true,
            "waypoints": [[10, 5, 0], [0, 5, 10], [-10, 5, 0], [0, 5, -10]]}]},
        {"name": "MoveCart", "components": [{"type": "TrackCart", "track": "Orbit", "speed": 3, "atEnd": "Loop"}]},
        {"name": "OrbitalCamera", "components": [{"type": "VirtualCamera", "priority": 20, "body": "Follow",
            "follow": "MoveCart", "followOffset": [0, 0, 0], "damping": [0, 0, 0], "aim": "LookAt", "lookAt": "Hero",
            "lookAtOffset": [0, 1, 0], "fieldOfView": 50}]},
        {"name": "TrackerCamera", "active": false, "components": [{"type": "VirtualCamera", "priority": 20,
            "body": "Follow", "follow": "Hero", "followOffset": [0, 8, -8], "offsetSpace": "World",
            "damping": [0.5, 0.5, 0.5], "aim": "None", "noiseProfile": {"positionAmplitude": [0.1, 0.1, 0],
            "rotationAmplitude": [1, 1, 0], "frequency": 8}, "noiseSeed": 3}]},
        {"name": "Main", "rotation": [30, 135, 0], "components": [{"type": "CameraBrain",
            "defaultBlend": {"style": "Cut", "seconds": 0},
            "customBlends": [{"from": "OrbitalCamera", "to": "TrackerCamera", "style": "Linear", "seconds": 1}]}]}
    ]})";
    TestWorld tw(1, dir.path());
    eng::Scene& s = tw->loadSceneNow("arena");
    EXPECT_NEAR(s.find("Hero")->getComponent<camera_test::YawReader>()->yaw, 135.f, 1e-3f)
        << "the brain's placed yaw is readable before the brain is created";

    auto* brain = s.find("Main")->getComponent<eng::CameraBrain>();
    auto* orbital = s.find("OrbitalCamera")->getComponent<eng::VirtualCamera>();
    auto* tracker = s.find("TrackerCamera")->getComponent<eng::VirtualCamera>();
    auto* cart = s.find("MoveCart")->getComponent<eng::TrackCart>();
    tw.frames(30);
    EXPECT_EQ(brain->activeCamera(), orbital);
    // 30 frames are 0.5 s, and at speed 3 the cart has covered 1.5.
    EXPECT_NEAR(cart->position, 1.5f, 1e-3f);
    EXPECT_LT(glm::length(brain->transform().position() - cart->transform().position()), 1e-4f);
    EXPECT_NEAR(cart->transform().position().y, 5.f, 1e-3f);
    // Hero is at the origin and lookAtOffset raises the aim point to (0, 1, 0).
    EXPECT_LT(eng::angleBetween(brain->transform().forward(), glm::vec3(0, 1, 0) - brain->transform().position()), 0.01f);
    EXPECT_FLOAT_EQ(brain->fieldOfView(), 50.f);

    tracker->object().setActive(true);
    orbital->object().setActive(false);
    tw.frames(30);
    EXPECT_EQ(brain->activeCamera(), tracker);
    EXPECT_TRUE(brain->isBlending());
    // The pair written in the file applies, 1 s linear; the default cut would already have
    // finished.
    EXPECT_NEAR(brain->blendProgress(), 0.5f, 1e-4f);
    // Halfway from the orbital camera's 50 to the tracker's 60, which the file leaves at its
    // default.
    EXPECT_NEAR(brain->fieldOfView(), 55.f, 1e-3f);
    tw.frames(30);
    EXPECT_FALSE(brain->isBlending());
    // The follow offset from Hero at the origin. The noise profile has amplitudes, yet no shake
    // shows here, where setNoise is not called.
    EXPECT_LT(glm::length(brain->transform().position() - glm::vec3(0, 8, -8)), 1e-4f);
    EXPECT_EQ(tw->errorCount(), 0);
}

}  // namespace

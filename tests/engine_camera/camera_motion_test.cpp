// How a virtual camera places and aims itself: following with damping, looking at a target,
// shake, and targets that go away.
#include <cmath>
#include <vector>

#include "camera_fixture.h"
#include "engine/camera/camera_track.h"
#include "engine/core/time.h"
#include "engine/math/math.h"

namespace {

using camera_test::CameraScene;
using eng::CameraBody;
using eng::OffsetSpace;
using eng::VirtualCamera;

// The parameter is the damping in seconds, used for all three axes.
struct FollowDamping : CameraScene, ::testing::WithParamInterface<float> {};

TEST_P(FollowDamping, ClosesOnTheTargetWithoutOvershoot) {
    const float damping = GetParam();
    eng::Object* hero = target("Hero", {0, 0, 0});
    // Far from the follow position, so a first frame that was damped from here would be noticed.
    VirtualCamera* cam = camera("Cam", {50, 50, 50});
    cam->body = CameraBody::Follow;
    cam->follow = hero;
    cam->followOffset = {0, 2, -5};
    cam->damping = glm::vec3(damping);
    tw.frames(1);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 2, -5)) << "a newly live camera starts on its target";

    // Only x changes, and the offset has no x part, so the camera's x is the share of the gap
    // closed, times 10.
    hero->transform().setPosition({10, 0, 0});
    float previous = 0.f;
    for (int frame = 1; frame <= 120; ++frame) {
        tw.frames(1);
        const float x = cam->transform().position().x;
        EXPECT_GE(x, previous) << "frame " << frame;
        EXPECT_LE(x, 10.f) << "frame " << frame;
        previous = x;
        // The frame at which the damping time has passed: 15 for 0.25 s, 60 for 1 s.
        if (damping > 0.f && frame == static_cast<int>(std::lround(damping * 60.f))) {
            EXPECT_NEAR(x, 9.9f, 0.02f) << "a damping of T closes about 99% of the gap in T";
        }
        if (damping == 0.f) {
            EXPECT_EQ(x, 10.f);
        }
    }
    // 120 frames are 2 s, twice the longest damping tested, so even the slowest case has all but
    // arrived.
    EXPECT_NEAR(previous, 10.f, 1e-3f);
    EXPECT_EQ(cam->transform().position().y, 2.f);
    EXPECT_NEAR(shown().x, previous, 1e-6f) << "the brain shows the camera's pose";

    cam->object().setActive(false);
    // Moves the target while the camera is not live; the next live frame must not glide over from
    // x = 10.
    hero->transform().setPosition({-10, 0, 0});
    tw.frames(5);
    cam->object().setActive(true);
    tw.frames(1);
    EXPECT_EQ(cam->transform().position(), glm::vec3(-10, 2, -5)) << "going live again starts on the target";
}

INSTANTIATE_TEST_SUITE_P(Seconds, FollowDamping, ::testing::Values(0.f, 0.25f, 1.f));

TEST_F(CameraScene, DampingIsPerAxisOfTheOffsetSpace) {
    eng::Object* hero = target("Hero", {0, 0, 0});
    // Turns the offset (0, 0, -5) in the hero's space into (-5, 0, 0) in the world, which is the
    // start checked below.
    hero->transform().setEulerAngles({0, 90, 0});  // the hero's forward is +X
    VirtualCamera* cam = camera("Cam", {0, 0, 0});
    cam->body = CameraBody::Follow;
    cam->follow = hero;
    cam->offsetSpace = OffsetSpace::Target;
    cam->followOffset = {0, 0, -5};
    cam->damping = {0, 0, 1};  // rigid sideways, slow along the hero's forward
    tw.frames(1);
    const glm::vec3 start = cam->transform().position();
    EXPECT_NEAR(start.x, -5.f, 1e-4f);
    EXPECT_NEAR(start.z, 0.f, 1e-4f);

    // The camera's resting place becomes (-1, 0, 3). Sideways for the hero is world Z, which
    // reaches 3 at once; forward is world X, which has only begun the way from -5 to -1. Damping
    // along world axes would give the opposite result.
    hero->transform().setPosition({4, 0, 3});  // 4 along its forward, 3 to its left
    tw.frames(1);
    const glm::vec3 p = cam->transform().position();
    EXPECT_NEAR(p.z, 3.f, 1e-4f) << "the rigid axis follows at once";
    EXPECT_GT(p.x, -5.f);
    EXPECT_LT(p.x, -4.f) << "the damped axis lags";
}

TEST_F(CameraScene, LookAtPointsTheForwardAxisAtTheTarget) {
    eng::Object* hero = target("Hero", {3, 4, 5});
    // Has no effect on the first aim, which has no offset, but it decides where lookAtOffset
    // points later.
    hero->transform().setEulerAngles({0, 90, 0});
    VirtualCamera* cam = camera("Cam", {0, 0, 0});
    cam->aim = eng::CameraAim::LookAt;
    cam->lookAt = hero;
    tw.frames(1);
    EXPECT_LT(eng::angleBetween(cam->transform().forward(), glm::vec3(3, 4, 5)), 0.01f);
    EXPECT_LT(eng::angleBetween(brain->transform().forward(), glm::vec3(3, 4, 5)), 0.01f);
    EXPECT_LT(std::fabs(cam->transform().right().y), 1e-5f) << "no roll";

    // The aim point moves from (3, 4, 5) to (5, 4, 5). With the camera at the origin, that point
    // is also the expected direction.
    cam->lookAtOffset = {0, 0, 2};  // in the hero's space: 2 along its forward (+X)
    cam->aimDamping = 0.5f;
    tw.frames(1);
    const float first = eng::angleBetween(cam->transform().forward(), glm::vec3(5, 4, 5));
    EXPECT_GT(first, 0.1f) << "damped aim turns gradually";
    // One second, twice the aim damping, is enough to settle.
    tw.frames(60);
    EXPECT_LT(eng::angleBetween(cam->transform().forward(), glm::vec3(5, 4, 5)), 0.05f);
}

TEST_F(CameraScene, TrackBodyStandsOnTheTrackAtItsPathPosition) {
    eng::Object* path = target("Path", {0, 1, 0});
    auto* track = path->addComponent<eng::CameraTrack>();
    // Waypoints are relative to the path object, so its height of 1 is added to each.
    track->waypoints = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    VirtualCamera* cam = camera("Cam", {0, 0, 0});
    cam->body = CameraBody::Track;
    cam->track = track;
    cam->damping = glm::vec3(0.f);
    // A distance along the track and not a waypoint index: 7.5 units into the first segment, which
    // is 10 long.
    cam->pathPosition = 7.5f;
    tw.frames(1);
    EXPECT_LT(glm::length(cam->transform().position() - glm::vec3(7.5f, 1, 0)), 1e-3f);
}

TEST_F(CameraScene, DestroyedTargetsLeaveTheCameraWhereItWas) {
    eng::Object* hero = target("Hero", {0, 0, 0});
    eng::Object* path = target("Path", {0, 0, 0});
    auto* track = path->addComponent<eng::CameraTrack>();
    track->waypoints = {{0, 0, 0}, {10, 0, 0}};
    VirtualCamera* follower = camera("Follower", {0, 0, 0}, 20);
    follower->body = CameraBody::Follow;
    follower->follow = hero;
    follower->aim = eng::CameraAim::LookAt;
    follower->lookAt = hero;
    follower->followOffset = {0, 0, -5};
    // Has the default priority of 10, so it waits behind Follower and only goes live at the end,
    // when its track is already gone.
    VirtualCamera* rider = camera("Rider", {0, 0, 0});
    rider->body = CameraBody::Track;
    rider->track = track;
    // Places both cameras while their targets still exist; this pose is the one to be kept.
    tw.frames(1);
    const glm::vec3 where = follower->transform().position();
    const glm::quat facing = follower->transform().rotation();

    hero->destroy();
    path->destroy();
    tw.frames(3);
    // Compared exactly: without a target the pose must not drift at all.
    EXPECT_EQ(follower->transform().position(), where);
    EXPECT_EQ(follower->transform().rotation(), facing);
    EXPECT_EQ(shown(), where);
    follower->object().setActive(false);
    tw.frames(2);
    EXPECT_EQ(brain->activeCamera(), rider);
    EXPECT_EQ(tw->errorCount(), 0);
}

// The shaken pose relative to the camera's own (unshaken) transform, frame by frame.
struct Shake {
    std::vector<glm::vec3> offsets;
    std::vector<float> turns;
};

// Builds a world of its own for each call, so every recording starts from the same time and two
// calls can be compared frame by frame. Amplitude and frequency are gains on top of the profile
// set here. The shake is the brain's pose minus the camera's, since only the brain's pose is
// shaken.
Shake recordShake(float amplitude, float frequency, int seed, int frames, float timeScale = 1.f) {
    testing_support::TestWorld tw;
    eng::Scene& scene = tw.scene();
    auto* brain = scene.createObject("Main")->addComponent<eng::CameraBrain>();
    auto* cam = scene.createObject("Cam")->addComponent<VirtualCamera>();
    cam->transform().setPosition({1, 2, 3});
    cam->noiseSeed = seed;
    cam->noiseProfile.positionAmplitude = {0.2f, 0.1f, 0.f};
    cam->noiseProfile.rotationAmplitude = {2.f, 1.f, 0.f};
    cam->noiseProfile.frequency = 5.f;
    cam->setNoise(amplitude, frequency);
    // Set before the first frame, so a scale of 0 holds for the whole recording.
    tw->time().setTimeScale(timeScale);
    Shake out;
    for (int i = 0; i < frames; ++i) {
        tw.frames(1);
        EXPECT_EQ(cam->transform().position(), glm::vec3(1, 2, 3)) << "shake never moves the camera itself";
        out.offsets.push_back(brain->transform().position() - glm::vec3(1, 2, 3));
        out.turns.push_back(eng::angleBetween(brain->transform().rotation(), cam->transform().rotation()));
    }
    return out;
}

TEST(CameraNoise, ZeroGainDoesNotShake) {
    const Shake s = recordShake(0.f, 1.f, 7, 60);
    for (size_t i = 0; i < s.offsets.size(); ++i) {
        EXPECT_EQ(s.offsets[i], glm::vec3(0.f)) << i;
        EXPECT_EQ(s.turns[i], 0.f) << i;
    }
}

TEST(CameraNoise, ShakeMovesThePoseWithinItsAmplitude) {
    const float gain = 3.f;
    const Shake s = recordShake(gain, 1.f, 7, 240);
    float largest = 0.f, largestTurn = 0.f;
    for (size_t i = 0; i < s.offsets.size(); ++i) {
        // The limit is gain times profile: 3 * 0.2 = 0.6 on x and 3 * 0.1 = 0.3 on y. Z has no
        // amplitude, so only rounding is allowed there.
        EXPECT_LE(std::fabs(s.offsets[i].x), gain * 0.2f + 1e-5f) << i;
        EXPECT_LE(std::fabs(s.offsets[i].y), gain * 0.1f + 1e-5f) << i;
        EXPECT_LE(std::fabs(s.offsets[i].z), 1e-5f) << i;
        largest = std::max(largest, glm::length(s.offsets[i]));
        largestTurn = std::max(largestTurn, s.turns[i]);
    }
    // Lower bounds, because a shake that never moved would pass all the limits above.
    EXPECT_GT(largest, 0.1f);
    EXPECT_GT(largestTurn, 0.5f);
    // Two turns combined cannot exceed the sum of their angles: 3 * (2 + 1) = 9.
    EXPECT_LT(largestTurn, gain * (2.f + 1.f) + 1e-3f);
}

TEST(CameraNoise, CurveIsSmoothAndBounded) {
    for (uint32_t channel = 0; channel < 6; ++channel) {
        float previous = eng::smoothNoise(7, channel, -3.0), low = 0.f, high = 0.f;
        // Starts below zero so that negative times and the crossing at 0 are covered. At steps of
        // 0.001, the 0.02 limit allows a slope of 20 per unit of time.
        for (double t = -3.0; t < 40.0; t += 0.001) {
            const float v = eng::smoothNoise(7, channel, t);
            EXPECT_LE(std::fabs(v - previous), 0.02f) << "no jumps, t " << t;
            EXPECT_LE(std::fabs(v), 1.f);
            low = std::min(low, v);
            high = std::max(high, v);
            previous = v;
        }
        // Every channel has to swing clearly to both sides, which a flat or one-sided curve would
        // not.
        EXPECT_LT(low, -0.3f) << "channel " << channel;
        EXPECT_GT(high, 0.3f) << "channel " << channel;
    }
}

TEST(CameraNoise, SameSeedSameShakeOtherSeedOtherShake) {
    const Shake a = recordShake(1.f, 1.f, 7, 60), again = recordShake(1.f, 1.f, 7, 60), other = recordShake(1.f, 1.f, 8, 60);
    EXPECT_EQ(a.offsets, again.offsets);
    EXPECT_NE(a.offsets, other.offsets);
}

// Stops time in two ways, with a frequency gain of 0 and with a time scale of 0. The offset has to
// stay constant but need not be zero, hence the comparison with the first frame.
TEST(CameraNoise, ShakeStandsStillWithoutTime) {
    for (const Shake& s : {recordShake(1.f, 0.f, 7, 30), recordShake(1.f, 1.f, 7, 30, 0.f)})
        for (const glm::vec3& o : s.offsets) EXPECT_EQ(o, s.offsets.front());
}

}  // namespace

// Switching the level's three cameras: one live at a time, shown by the main camera's brain with
// the blend the rig sets for each pair, and the overview's carts restarted after their delay.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/error.h"
#include "engine/math/math.h"
#include "tests/game_camera/camera_rig_fixture.h"

namespace game_camera_test {
namespace {

using eng::BlendStyle;

int liveCount(std::initializer_list<eng::VirtualCamera*> cameras) {
    int n = 0;
    for (auto* c : cameras) n += c->isLive() ? 1 : 0;
    return n;
}

float facingError(const eng::Object& hero, glm::vec3 target) {
    glm::vec3 to = target - hero.transform().position();
    to.y = 0.f;
    return eng::angleBetween(hero.transform().forward(), to);
}

TEST_F(CameraRigTest, TheShippedRigLoadsAndShowsTheTrackerBeforeAnySwitch) {
    frames(2);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
    EXPECT_EQ(brain().activeCamera(), &trackerCamera());
    EXPECT_EQ(liveCount({&orbital(), &trackerCamera(), &front()}), 1);
    EXPECT_NEAR(glm::distance(brain().transform().position(), trackerCamera().transform().position()), 0.f, 1e-4f);
}

struct Switch {
    void (bw::CameraSelector::*operation)();
    const char* live;  // object name of the camera that must be shown
    BlendStyle style;
    float seconds;
};

// The level's order: overview at the start, front view for the ability choice, tracker for the
// wave, front view again before the next choice.
const Switch kLevelOrder[] = {
    {&bw::CameraSelector::SetOrbitalViewCamera, "OrbitalViewCamera", BlendStyle::Cut, 0.f},
    {&bw::CameraSelector::SetPlayerFrontViewCamera, "PlayerFrontViewCamera", BlendStyle::EaseInOut, 1.2f},
    {&bw::CameraSelector::SetPlayerTrackerCamera, "PlayerTrackerCamera", BlendStyle::EaseInOut, 0.8f},
    {&bw::CameraSelector::SetPlayerFrontViewCamera, "PlayerFrontViewCamera", BlendStyle::EaseInOut, 1.f},
};

class CameraSwitchTest : public CameraRigTest, public ::testing::WithParamInterface<float> {};

TEST_P(CameraSwitchTest, EachSwitchShowsOnlyTheRequestedCameraWithItsBlendInRealTime) {
    time().setTimeScale(GetParam());  // slow motion and the paused upgrade screen must not stall a blend
    selector().Init();
    frames(1);
    for (const Switch& s : kLevelOrder) {
        SCOPED_TRACE(s.live);
        eng::VirtualCamera* before = brain().activeCamera();
        (selector().*s.operation)();
        frames(1);
        eng::VirtualCamera& shown = *brain().activeCamera();
        EXPECT_EQ(shown.object().name(), s.live);
        EXPECT_EQ(liveCount({&orbital(), &trackerCamera(), &front()}), 1);
        const eng::CameraBlend blend = brain().blendBetween(before->object().name(), s.live);
        EXPECT_EQ(blend.style, s.style);
        EXPECT_FLOAT_EQ(blend.seconds, s.seconds);
        if (s.style == BlendStyle::Cut) {
            EXPECT_FALSE(brain().isBlending());
        } else {
            framesFor(0.5f - kFrame);
            ASSERT_TRUE(brain().isBlending());
            EXPECT_NEAR(brain().blendProgress(), 0.5f / s.seconds, 0.01f);
            framesFor(s.seconds - 0.5f);
            EXPECT_FALSE(brain().isBlending());
        }
        frames(1);
        EXPECT_NEAR(glm::distance(brain().transform().position(), shown.pose().position), 0.f, 1e-3f);
    }
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CameraSwitchTest, ::testing::Values(1.f, 0.f));

TEST_F(CameraRigTest, ASwitchBeforeInitIsAnErrorAndChangesNothing) {
    frames(1);
    EXPECT_THROW(selector().SetPlayerFrontViewCamera(), eng::NullReferenceError);
    frames(1);
    EXPECT_EQ(brain().activeCamera(), &trackerCamera());
    EXPECT_FALSE(front().isLive());
}

TEST_F(CameraRigTest, TheFrontViewTurnsTheHeroTowardItEveryTimeEvenWhenAlreadyLive) {
    selector().Init();
    frames(1);
    const glm::vec3 camera = front().transform().position();
    ASSERT_GT(facingError(hero(), camera), 15.f);  // the hero starts facing +Z, the camera is off to the side

    selector().SetPlayerFrontViewCamera();
    framesFor(1.f);
    EXPECT_LT(facingError(hero(), camera), 4.f);

    hero().transform().setEulerAngles({0.f, 200.f, 0.f});
    framesFor(0.5f);
    ASSERT_GT(facingError(hero(), camera), 90.f);  // nothing turns the hero back by itself

    selector().SetPlayerFrontViewCamera();
    framesFor(1.f);
    EXPECT_TRUE(front().isLive());
    EXPECT_EQ(brain().activeCamera(), &front());
    EXPECT_LT(facingError(hero(), camera), 4.f);
}

class OrbitalCartsTest : public CameraRigTest, public ::testing::WithParamInterface<float> {};

TEST_P(OrbitalCartsTest, TheOverviewStartsFromItsTrackStartAndFliesHalfASecondOfGameTimeLater) {
    const float scale = GetParam();
    time().setTimeScale(scale);
    selector().Init();
    framesFor(1.f);
    ASSERT_GT(moveCart().position, 0.f);  // the carts run from the scene's start
    ASSERT_GT(lookCart().position, 0.f);

    selector().SetOrbitalViewCamera();
    EXPECT_FLOAT_EQ(moveCart().position, 0.f);
    EXPECT_FLOAT_EQ(lookCart().position, 0.f);
    selector().SetOrbitalCameraMoveDelay();
    framesFor(0.45f / scale);
    EXPECT_FALSE(moveCart().enabled());
    EXPECT_FALSE(lookCart().enabled());
    EXPECT_FLOAT_EQ(moveCart().position, 0.f);
    EXPECT_EQ(brain().activeCamera(), &orbital());

    framesFor(0.1f / scale);
    EXPECT_TRUE(moveCart().enabled());
    EXPECT_TRUE(lookCart().enabled());
    // Restarted from the track's start, not from where the carts stood when stopped.
    const float moved = moveCart().position, looked = lookCart().position;
    EXPECT_LT(moved, moveCart().speed * 0.1f);
    EXPECT_LT(looked, lookCart().speed * 0.1f);
    const float flown = 1.f;  // seconds of game time
    framesFor(flown / scale);
    const float frameOfGameTime = kFrame * scale;
    EXPECT_NEAR(moveCart().position - moved, moveCart().speed * flown, moveCart().speed * frameOfGameTime);
    EXPECT_NEAR(lookCart().position - looked, lookCart().speed * flown, lookCart().speed * frameOfGameTime);

    // The overview camera rides the move cart and looks at the look cart.
    const eng::CameraPose& pose = orbital().pose();
    EXPECT_NEAR(glm::distance(pose.position, moveCart().transform().position()), 0.f, 1e-3f);
    const glm::vec3 toLook = glm::normalize(lookCart().transform().position() - pose.position);
    EXPECT_GT(glm::dot(pose.rotation * eng::kForward, toLook), 0.999f);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(TimeScales, OrbitalCartsTest, ::testing::Values(1.f, 0.5f));

}  // namespace
}  // namespace game_camera_test

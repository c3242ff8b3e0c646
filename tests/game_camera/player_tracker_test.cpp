// The camera rig: follows the hero at its placed offset, kicks its camera on blade hits in scaled
// time, and at the finish stops all that and glides to the finishing viewpoint.
#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/math/math.h"
#include "engine/tween/tween_kinds.h"
#include "tests/game_camera/camera_rig_fixture.h"

namespace game_camera_test {
namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraRigTest, TheRigFollowsTheHeroInTheGroundPlaneKeepingItsHeightAndRotation) {
    frames(1);
    const glm::vec3 offset = kRigStart - kHeroStart;
    const glm::quat rotation = rig().transform().rotation();
    // The second stop is mid-jump: the rig does not rise with the hero.
    for (glm::vec3 at : {glm::vec3(-4.f, 0.f, 6.f), glm::vec3(-3.f, 2.5f, 7.f), glm::vec3(5.f, 0.f, -8.f)}) {
        hero().transform().setPosition(at);
        frames(1);
        expectNear(rig().transform().position(), {at.x + offset.x, kRigStart.y, at.z + offset.z});
        EXPECT_LT(eng::angleBetween(rig().transform().rotation(), rotation), 1e-3f);
    }
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

struct KickCase {
    float timeScale;
    int framesStillUp;  // the camera has not come home after this many frames
    int framesHome;     // ...and has after this many
};

class KickTest : public CameraRigTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(KickTest, ABladeHitKicksTheCameraUpAndHomeInScaledTime) {
    const KickCase k = GetParam();
    withoutHitFeedback();
    frames(1);
    time().setTimeScale(k.timeScale);
    attacker().hit(bw::PlayerAttackState::BaseAttack);
    float peak = 0.f;
    for (int i = 0; i < k.framesStillUp; ++i) {
        frames(1);
        peak = std::max(peak, kick().y);
    }
    EXPECT_GT(kick().y, 1e-3f);
    frames(k.framesHome - k.framesStillUp);
    // Frames sample the path: the highest sample is within one frame's travel of the top.
    EXPECT_GT(peak, 0.15f);
    EXPECT_LE(peak, bw::PlayerTracker::kKickHeight + 1e-4f);
    expectNear(kick(), glm::vec3(0.f), 1e-5f);
}

// 0.08 s of game time: 5 frames at full speed, 10 at half speed.
INSTANTIATE_TEST_SUITE_P(TimeScales, KickTest, ::testing::Values(KickCase{1.f, 4, 6}, KickCase{0.5f, 9, 11}));

TEST_F(CameraRigTest, AKickWaitsOutAPausedGame) {
    withoutHitFeedback();
    frames(1);
    time().setTimeScale(0.f);
    attacker().hit(bw::PlayerAttackState::RageAttack);
    frames(10);
    expectNear(kick(), glm::vec3(0.f), 0.f);
    time().setTimeScale(1.f);
    frames(2);
    EXPECT_GT(kick().y, 0.05f);
}

TEST_F(CameraRigTest, AfterTheFinishTheRigNeitherFollowsNorKicksAndGlidesToTheViewpoint) {
    withoutHitFeedback();
    frames(1);
    eng::Object& finish = find("OrbitalCamera/FinishPosition");
    finish.transform().setEulerAngles({0.f, 90.f, 0.f});
    eng::Object& prop = find("Prop");
    eng::tween::moveTo(prop, {0.f, 0.f, 20.f}, 5.f);  // someone else's tween, ended with the rest
    frames(2);
    const glm::vec3 propStopped = prop.transform().position();
    const glm::vec3 rigStart = rig().transform().position();

    tracker().SetFinishPosition();
    EXPECT_FALSE(tracker().enabled());
    hero().transform().setPosition({-6.f, 0.f, 4.f});
    attacker().hit(bw::PlayerAttackState::BaseAttack);
    framesFor(0.25f);
    expectNear(rig().transform().position(), rigStart);  // the glide waits 0.3 s and the hero is not followed
    expectNear(kick(), glm::vec3(0.f), 0.f);
    expectNear(prop.transform().position(), propStopped, 0.f);

    framesFor(0.05f + 1.5f + kFrame);
    expectNear(rig().transform().position(), finish.transform().position(), 1e-3f);
    EXPECT_LT(eng::angleBetween(rig().transform().rotation(), finish.transform().rotation()), 0.1f);
    frames(5);
    expectNear(rig().transform().position(), finish.transform().position(), 1e-3f);
    EXPECT_EQ((*tw)->errorCount(), 0) << logText();
}

}  // namespace
}  // namespace game_camera_test

// Which virtual camera the brain shows, and how it blends from one to the next.
#include <utility>
#include <vector>

#include "camera_fixture.h"
#include "engine/core/time.h"

namespace {

using camera_test::CameraScene;
using eng::BlendStyle;
using eng::VirtualCamera;

// The default blend is a cut, so a switch shows its final pose after one frame and positions can
// be compared exactly. The log keeps names instead of pointers, so an entry stays readable after
// its camera is destroyed.
struct BrainSelection : CameraScene {
    std::vector<std::pair<std::string, std::string>> switches;
    void SetUp() override {
        brain->defaultBlend = {BlendStyle::Cut, 0.f};
        brain->cameraActivated.add([this](VirtualCamera* from, VirtualCamera* to) {
            switches.emplace_back(from ? from->object().name() : "-", to ? to->object().name() : "-");
        });
    }
};

TEST_F(BrainSelection, HighestPriorityWinsThenTheLatestActivatedAmongEquals) {
    VirtualCamera* low = camera("Low", {0, 0, 0}, 5);
    VirtualCamera* first = camera("First", {1, 0, 0}, 20);
    // Ties with First at 20 but was activated later, which is what makes it win.
    VirtualCamera* second = camera("Second", {2, 0, 0}, 20);
    tw.frames(1);
    EXPECT_EQ(brain->activeCamera(), second);
    EXPECT_EQ(shown(), glm::vec3(2, 0, 0));

    // No frame runs between these two calls, so the winner changes through the order of
    // activation, not through a frame spent inactive.
    first->object().setActive(false);
    first->object().setActive(true);  // now the latest of the two
    tw.frames(1);
    EXPECT_EQ(brain->activeCamera(), first);

    first->setEnabled(false);  // a disabled camera is not live either
    tw.frames(1);
    EXPECT_EQ(brain->activeCamera(), second);

    second->priority = 1;  // priority is read every frame
    tw.frames(1);
    EXPECT_EQ(brain->activeCamera(), low);
    EXPECT_EQ(shown(), glm::vec3(0, 0, 0));

    // Comparing the whole log also proves that no extra event fired.
    EXPECT_EQ(switches, (std::vector<std::pair<std::string, std::string>>{
                            {"-", "Second"}, {"Second", "First"}, {"First", "Second"}, {"Second", "Low"}}));
}

TEST_F(BrainSelection, DestroyedCamerasHandOverAndNoCameraHoldsThePose) {
    VirtualCamera* a = camera("A", {0, 0, 0}, 10);
    VirtualCamera* b = camera("B", {5, 0, 0}, 20);
    tw.frames(1);
    ASSERT_EQ(brain->activeCamera(), b);
    b->object().destroy();
    tw.frames(2);
    EXPECT_EQ(brain->activeCamera(), a);
    EXPECT_EQ(switches.back(), (std::pair<std::string, std::string>{"-", "A"})) << "a destroyed camera is reported as none";

    a->object().destroy();
    tw.frames(2);
    EXPECT_EQ(brain->activeCamera(), nullptr);
    EXPECT_EQ(shown(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(tw->errorCount(), 0);
}

struct BlendCase {
    BlendStyle style;
    float seconds;
    int frames;     // after the switch, at 60 per second
    float share;    // of the way from A to B
    float tolerance;
    bool blending;  // still blending afterwards
};

struct BrainBlend : CameraScene, ::testing::WithParamInterface<BlendCase> {};

TEST_P(BrainBlend, MovesTheShownPoseFromTheOldCameraToTheNew) {
    const BlendCase c = GetParam();
    brain->defaultBlend = {c.style, c.seconds};
    camera("A", {0, 0, 0}, 10);
    VirtualCamera* b = camera("B", {10, 0, 0}, 20, false);
    b->fieldOfView = 40.f;
    // Makes A live before B becomes a candidate; without this frame there would be no change from
    // A to B to blend.
    tw.frames(1);
    ASSERT_EQ(shown(), glm::vec3(0, 0, 0));

    b->object().setActive(true);
    // The first frame after activation already advances the blend: 15 frames are 15/60 s, a share
    // of 0.25 for a linear blend of 1 s.
    tw.frames(c.frames);
    EXPECT_EQ(brain->activeCamera(), b);
    EXPECT_NEAR(shown().x / 10.f, c.share, c.tolerance);
    // A keeps the default field of view, taken here as 60, and B has 40, so a share of 0.25 gives
    // 55. The extra 1e-4 leaves room for rounding in the rows whose tolerance is 0.
    EXPECT_NEAR(brain->fieldOfView(), 60.f - 20.f * c.share, 20.f * c.tolerance + 1e-4f);
    EXPECT_EQ(brain->isBlending(), c.blending);
}

// Linear rows follow frames / 60 / seconds: 60 frames of a 2 s blend give 0.5. The ease rows
// mirror each other, 0.16 and 0.84 adding up to 1. Finished blends have a tolerance of 0 because
// the pose must land exactly on B. Cut ignores its 1 s, and a linear blend of 0 s acts as a cut.
INSTANTIATE_TEST_SUITE_P(Styles, BrainBlend,
                         ::testing::Values(BlendCase{BlendStyle::Linear, 1.f, 15, 0.25f, 1e-4f, true},
                                           BlendCase{BlendStyle::Linear, 1.f, 30, 0.5f, 1e-4f, true},
                                           BlendCase{BlendStyle::Linear, 1.f, 60, 1.f, 0.f, false},
                                           BlendCase{BlendStyle::EaseInOut, 1.f, 15, 0.16f, 0.02f, true},  // slow start
                                           BlendCase{BlendStyle::EaseInOut, 1.f, 30, 0.5f, 0.03f, true},
                                           BlendCase{BlendStyle::EaseInOut, 1.f, 45, 0.84f, 0.02f, true},
                                           BlendCase{BlendStyle::EaseInOut, 1.f, 60, 1.f, 0.f, false},
                                           BlendCase{BlendStyle::Linear, 2.f, 60, 0.5f, 1e-4f, true},
                                           BlendCase{BlendStyle::Cut, 1.f, 1, 1.f, 0.f, false},
                                           BlendCase{BlendStyle::Linear, 0.f, 1, 1.f, 0.f, false}));

TEST_F(CameraScene, BlendRunsOnScaledTimeUnlessToldToIgnoreIt) {
    brain->defaultBlend = {BlendStyle::Linear, 1.f};
    camera("A", {0, 0, 0}, 10);
    VirtualCamera* b = camera("B", {10, 0, 0}, 20, false);
    tw.frames(1);
    tw->time().setTimeScale(0.f);
    b->object().setActive(true);
    tw.frames(30);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_FLOAT_EQ(brain->blendProgress(), 0.f);
    EXPECT_EQ(shown(), glm::vec3(0, 0, 0));

    // Changed in the middle of the blend: the 30 frozen frames are not made up for, so the next 30
    // frames bring the progress from 0 to 0.5.
    brain->ignoreTimeScale = true;
    tw.frames(30);
    EXPECT_NEAR(brain->blendProgress(), 0.5f, 1e-4f);
    EXPECT_NEAR(shown().x, 5.f, 1e-3f);
}

TEST_F(CameraScene, SwitchDuringABlendStartsFromTheBlendedPose) {
    brain->defaultBlend = {BlendStyle::Linear, 1.f};
    camera("A", {0, 0, 0}, 10);
    VirtualCamera* b = camera("B", {10, 0, 0}, 20, false);
    VirtualCamera* c = camera("C", {0, 10, 0}, 30, false);
    tw.frames(1);
    b->object().setActive(true);
    tw.frames(30);
    const glm::vec3 midway = shown();
    ASSERT_NEAR(midway.x, 5.f, 1e-3f);

    c->object().setActive(true);
    tw.frames(1);
    // From (5, 0, 0) to C is about 11.2 units, so one frame of a 1 s blend moves the pose about
    // 0.19. A restart from A or B would jump by 5.
    EXPECT_LT(glm::length(shown() - midway), 0.2f) << "no jump at the switch";
    tw.frames(29);
    // Halfway between the fixed start (5, 0, 0) and C at (0, 10, 0). Had the first blend kept
    // running underneath, its end at B would be the start by now and x would be 5.
    EXPECT_NEAR(shown().x, 2.5f, 1e-3f);
    EXPECT_NEAR(shown().y, 5.f, 1e-3f);
    tw.frames(30);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(shown(), glm::vec3(0, 10, 0));
}

TEST_F(CameraScene, BlendKeepsGoingWhenTheOldCameraIsDestroyed) {
    brain->defaultBlend = {BlendStyle::Linear, 1.f};
    VirtualCamera* a = camera("A", {0, 0, 0}, 10);
    VirtualCamera* b = camera("B", {10, 0, 0}, 20, false);
    tw.frames(1);
    b->object().setActive(true);
    a->object().setActive(false);  // the way the game switches: the old camera's object goes inactive
    tw.frames(20);
    a->object().destroy();
    tw.frames(10);
    // 20 frames before the destruction and 10 after make half of the blend, so the loss of A
    // neither restarts nor ends it.
    EXPECT_NEAR(shown().x, 5.f, 1e-3f);
    tw.frames(30);
    EXPECT_EQ(shown(), glm::vec3(10, 0, 0));
    EXPECT_EQ(tw->errorCount(), 0);
}

TEST_F(CameraScene, CustomPairBlendOverridesTheDefault) {
    brain->defaultBlend = {BlendStyle::Cut, 0.f};
    brain->customBlends = {{"A", "B", BlendStyle::Linear, 1.f}};
    VirtualCamera* a = camera("A", {0, 0, 0}, 10);
    VirtualCamera* b = camera("B", {10, 0, 0}, 20, false);
    tw.frames(1);
    b->object().setActive(true);
    tw.frames(30);
    EXPECT_NEAR(shown().x, 5.f, 1e-3f);
    // Lets the A to B blend finish, so that the next switch starts from B alone.
    tw.frames(30);
    a->priority = 30;  // B to A has no pair of its own: the default cut
    tw.frames(1);
    EXPECT_EQ(shown(), glm::vec3(0, 0, 0));
}

TEST(CameraBlendLookup, TheMostSpecificPairWins) {
    eng::CameraBrain brain;
    brain.defaultBlend = {BlendStyle::EaseInOut, 2.f};
    // Each entry has its own duration, so the seconds returned tell which one matched. The widest
    // pair stands first to show that list order does not decide.
    brain.customBlends = {{"Any", "Any", BlendStyle::Linear, 9.f},
                          {"A", "Any", BlendStyle::Linear, 3.f},
                          {"Any", "B", BlendStyle::Linear, 1.f},
                          {"A", "B", BlendStyle::Cut, 5.f},
                          {"X", "Y", BlendStyle::Linear, 7.f}};
    struct Case {
        const char* from;
        const char* to;
        float seconds;
    };
    for (const Case c : {Case{"A", "B", 5.f}, Case{"C", "B", 1.f}, Case{"A", "C", 3.f}, Case{"C", "D", 9.f},
                         Case{"", "B", 1.f}, Case{"X", "Y", 7.f}})
        EXPECT_EQ(brain.blendBetween(c.from, c.to).seconds, c.seconds) << c.from << " -> " << c.to;
    brain.customBlends.erase(brain.customBlends.begin() + 3);  // no exact A -> B
    // Both A to Any (3 s) and Any to B (1 s) still match here; the result of 1 s settles the tie.
    EXPECT_EQ(brain.blendBetween("A", "B").seconds, 1.f) << "a named destination beats a named origin";
    // Removes the Any to Any entry, so C to D matches nothing and falls back to the default blend.
    brain.customBlends.erase(brain.customBlends.begin());
    EXPECT_EQ(brain.blendBetween("C", "D").seconds, 2.f);
    EXPECT_EQ(brain.blendBetween("C", "D").style, BlendStyle::EaseInOut);
}

TEST_F(CameraScene, MainCameraYawIsTheBrainObjectsYaw) {
    EXPECT_FLOAT_EQ(eng::CameraModule::mainCameraYaw(*tw), 0.f);
    // The pitch of 20 must not leak into the yaw.
    brain->transform().setEulerAngles({20, 90, 0});
    EXPECT_NEAR(eng::CameraModule::mainCameraYaw(*tw), 90.f, 1e-3f);
    brain->object().destroy();
    tw.frames(1);
    EXPECT_FLOAT_EQ(eng::CameraModule::mainCameraYaw(*tw), 0.f);
}

}  // namespace

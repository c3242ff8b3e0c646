// Trails record where their object went, in game time; lines hold the points they are given.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/line_renderer.h"
#include "tests/support/test_world.h"

namespace {

// Drags one object along X at 60 frames a second and lets the tests read the points its trail
// keeps.
class TrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Object* o = scene.createObject("Sword");
        trail = o->addComponent<eng::TrailRenderer>();
        // At 60 frames a second 29 frames are about 0.483 s and 30 are 0.5 s, so this value lies
        // between the two and rounding cannot change how many points survive.
        trail->time = 0.49f;  // ages are sums of frame steps: keep the cut clear of one
        trail->minVertexDistance = 0.1f;
    }
    // Moves the object along +X, one step a frame.
    void move(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            // The object moves before the frame runs, so that frame's trail update already sees
            // the new place.
            trail->transform().setPosition(trail->transform().position() + glm::vec3(step, 0, 0));
            tw.frames(1);
        }
    }
    testing_support::TestWorld tw;
    // Refers into tw and so must be declared after it, since members are initialised in order.
    eng::Scene& scene = tw.scene();
    eng::TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RecordsPointsAsTheObjectMovesAndDropsThemAfterItsTime) {
    move(10, 0.2f);
    // One point a frame, as each step of 0.2 exceeds the minimum distance. The newest has age 0,
    // so the oldest of ten is 9 frames old.
    ASSERT_EQ(trail->points().size(), 10u);
    EXPECT_NEAR(trail->points().back().position.x, 2.f, 1e-5f);
    EXPECT_NEAR(trail->points().front().age, 9.f / 60.f, 1e-5f);
    move(30, 0.2f);
    // Only the points younger than the trail's time are kept: ages 0 to 29 frames.
    for (auto& p : trail->points()) EXPECT_LE(p.age, trail->time);
    EXPECT_EQ(trail->points().size(), 30u);
}

// Distance is measured from the last recorded point, not from the last frame, so slow movement
// still leaves a trail in the end.
TEST_F(TrailTest, SmallMovesLeaveNoPointsUntilTheyAddUpToTheMinimumDistance) {
    move(2, 0.5f);
    move(9, 0.01f);
    ASSERT_EQ(trail->points().size(), 2u);
    EXPECT_NEAR(trail->points().back().position.x, 1.f, 1e-5f);
    // The nine steps before add up to 0.09, just short of the minimum. This one makes it 0.12,
    // clear of the limit of 0.1 where rounding could decide.
    move(1, 0.03f);
    ASSERT_EQ(trail->points().size(), 3u);
    EXPECT_NEAR(trail->points().back().position.x, 1.12f, 1e-4f);
}

TEST_F(TrailTest, NotEmittingAddsNothingAndTheTrailShrinksAway) {
    move(10, 0.2f);
    trail->setEmitting(false);
    move(10, 0.2f);
    // The oldest point is now 19 frames old, about 0.32 s, so none has expired yet. The object is
    // at 4 while the newest point stays at 2.
    EXPECT_EQ(trail->points().size(), 10u) << "points age but no new ones come";
    EXPECT_NEAR(trail->points().back().position.x, 2.f, 1e-5f);
    // Standing still, the newest point reaches 40 frames, about 0.67 s, and is dropped with the
    // others.
    move(30, 0.f);
    EXPECT_TRUE(trail->points().empty());

    trail->setEmitting(true);
    move(1, 0.2f);
    ASSERT_EQ(trail->points().size(), 1u) << "back on, it starts where the object is";
    EXPECT_NEAR(trail->points()[0].position.x, 4.2f, 1e-5f);
}

TEST_F(TrailTest, PausedGameTimeFreezesTheTrail) {
    move(10, 0.2f);
    tw->time().setTimeScale(0.f);
    // Sixty frames are a full second of real time, twice the trail's life, so points aged by real
    // time would all be gone.
    tw.frames(60);
    EXPECT_EQ(trail->points().size(), 10u);
}

TEST(LineRenderer, PointsAreSetAtRunTimeAndFollowTheObjectInLocalSpace) {
    testing_support::TestWorld tw;
    eng::Object* o = tw.scene().createObject("Arc");
    o->transform().setPosition({0, 0, 10});
    auto* line = o->addComponent<eng::LineRenderer>();
    line->setPoints({{0, 0, 0}, {1, 2, 0}});
    // Growing the list repeats the last point, so a point not yet set adds no stray segment to the
    // origin.
    line->setPointCount(3);
    EXPECT_EQ(line->points()[2], glm::vec3(1, 2, 0)) << "new points start at the last one";
    line->setPoint(2, {2, 0, 0});
    line->setPoint(9, {5, 5, 5});  // out of range: ignored
    // In world space the points are used as given, and the object's z of 10 does not count. It is
    // added only once useWorldSpace is off.
    EXPECT_EQ(line->worldPoints()[2], glm::vec3(2, 0, 0));
    line->useWorldSpace = false;
    EXPECT_EQ(line->worldPoints()[2], glm::vec3(2, 0, 10));
}

}  // namespace

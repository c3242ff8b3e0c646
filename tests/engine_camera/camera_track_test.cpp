// Tracks measured by distance, and carts riding them.
#include <cmath>

#include "camera_fixture.h"
#include "engine/camera/camera_track.h"
#include "engine/camera/track_cart.h"
#include "engine/core/time.h"

namespace {

using camera_test::CameraScene;
using eng::CameraTrack;
using eng::TrackCart;
using eng::TrackEnd;

// Builds tracks and carts in a simulated camera scene, steps frames and compares positions. SetUp
// makes the two tracks that the tests share, and cart() puts a rider on either of them; a test
// then advances tw and reads the rider's distance or its world position. Waypoints are relative to
// the track's object: line stands at height 1 and its waypoints have y 0, so the expected points
// have y 1. The expected distances count 60 frames as one second.
struct Tracks : CameraScene {
    CameraTrack* line = nullptr;    // open, straight, 20 long, lifted by 1
    CameraTrack* square = nullptr;  // looped round a 10 x 10 square
    void SetUp() override {
        line = target("Line", {0, 1, 0})->addComponent<CameraTrack>();
        line->waypoints = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
        square = target("Square", {0, 0, 0})->addComponent<CameraTrack>();
        square->waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
        square->looped = true;
    }
    TrackCart* cart(CameraTrack* track, float speed, TrackEnd end = TrackEnd::Loop) {
        auto* c = target("Cart", {0, 0, 0})->addComponent<TrackCart>();
        c->track = track;
        c->speed = speed;
        c->atEnd = end;
        return c;
    }
};

TEST_F(Tracks, PositionsAreDistancesAlongTheCurve) {
    EXPECT_NEAR(line->length(), 20.f, 1e-3f);
    EXPECT_LT(glm::length(line->evaluate(5.f) - glm::vec3(5, 1, 0)), 1e-3f);
    EXPECT_LT(glm::length(line->evaluate(99.f) - glm::vec3(20, 1, 0)), 1e-4f) << "an open track clamps";
    EXPECT_LT(glm::length(line->evaluate(-3.f) - glm::vec3(0, 1, 0)), 1e-4f);

    const float length = square->length();
    // Straight sides would give exactly 40. The circle through the four corners has radius
    // sqrt(50), about 7.07, and so a circumference of about 44.43, just under the upper bound.
    EXPECT_GT(length, 40.f) << "the curve rounds the corners outwards";
    EXPECT_LT(length, 44.5f) << "but stays inside the circle through them";
    EXPECT_LT(glm::length(square->evaluate(0.f)), 1e-4f) << "the curve starts on the first waypoint";
    EXPECT_LT(glm::length(square->evaluate(length) - square->evaluate(0.f)), 1e-3f) << "a loop closes";
    // Distances outside the loop wrap in both directions: 2 past the end is the same point as 2,
    // and -2 is the same point as 2 before the end.
    EXPECT_LT(glm::length(square->evaluate(length + 2.f) - square->evaluate(2.f)), 1e-3f);
    EXPECT_LT(glm::length(square->evaluate(-2.f) - square->evaluate(length - 2.f)), 1e-3f);
    // The square's symmetry makes its four spans equally long, so a quarter of the length lands on
    // the second waypoint.
    EXPECT_LT(glm::length(square->evaluate(length / 4.f) - glm::vec3(10, 0, 0)), 1e-2f) << "passes through waypoints";
    // Equal steps of distance are equal steps along the curve.
    const float step = 0.1f;
    for (float d = 0.f; d < length; d += step) {
        // The chord is the straight gap between two samples. The last pass samples beyond length
        // and wraps, so the seam of the loop is held to the same 0.5 percent tolerance.
        const float chord = glm::length(square->evaluate(d + step) - square->evaluate(d));
        EXPECT_LE(chord, step * 1.005f) << d;
        EXPECT_GE(chord, step * 0.995f) << d;
    }
}

TEST_F(Tracks, EditedWaypointsAreMeasuredAgain) {
    // The waypoints are assigned directly, with no call to tell the track about it, so length()
    // and evaluate() have to notice the change themselves.
    line->waypoints = {{0, 0, 0}, {0, 0, 4}};
    EXPECT_NEAR(line->length(), 4.f, 1e-3f);
    line->waypoints.clear();
    EXPECT_EQ(line->length(), 0.f);
    EXPECT_EQ(line->evaluate(3.f), glm::vec3(0, 1, 0)) << "no waypoints: the track's own position";
    // With one waypoint there is no curve to measure, so any distance gives that point: (2, 0, 0)
    // lifted by the object's height becomes (2, 1, 0).
    line->waypoints = {{2, 0, 0}};
    EXPECT_EQ(line->evaluate(3.f), glm::vec3(2, 1, 0));
}

// One ride along line: how it is set up, how many frames it lasts and the distance expected at the
// end.
struct CartCase {
    TrackEnd end;
    float speed;
    int frames;
    float position;
};

struct CartRide : Tracks, ::testing::WithParamInterface<CartCase> {};

TEST_P(CartRide, MovesAtItsSpeedAndLoopsOrStops) {
    const CartCase c = GetParam();
    TrackCart* rider = cart(line, c.speed, c.end);
    tw.frames(c.frames);
    EXPECT_NEAR(rider->position, c.position, 1e-3f);
    // The distance doubles as world x because line runs straight along +X from x = 0.
    EXPECT_LT(glm::length(rider->transform().position() - glm::vec3(c.position, 1, 0)), 2e-3f);
}

// At speed 5, 300 frames cover 25 units: Loop wraps that to 25 - 20 = 5, while Clamp holds at 20.
// Going backwards for 60 frames gives -5, which Loop turns into 15 and Clamp into 0.
INSTANTIATE_TEST_SUITE_P(Ends, CartRide,
                         ::testing::Values(CartCase{TrackEnd::Loop, 5.f, 60, 5.f}, CartCase{TrackEnd::Loop, 5.f, 300, 5.f},
                                           CartCase{TrackEnd::Clamp, 5.f, 300, 20.f}, CartCase{TrackEnd::Loop, -5.f, 60, 15.f},
                                           CartCase{TrackEnd::Clamp, -5.f, 60, 0.f}, CartCase{TrackEnd::Clamp, 0.f, 60, 0.f}));

TEST_F(Tracks, CartRunsRoundALoopedTrackAndCanBeParkedAndRestarted) {
    TrackCart* rider = cart(square, 10.f, TrackEnd::Clamp);  // a looped track has no end to stop at
    const float length = square->length();
    // One lap rounded to whole frames, then 30 frames more, which is half a second or 5 units.
    // Rounding is off by at most half a frame, about 0.08 units, hence the wide tolerance.
    tw.frames(static_cast<int>(std::lround(length / 10.f * 60.f)) + 30);
    EXPECT_NEAR(rider->position, 5.f, 0.2f);

    rider->setEnabled(false);
    rider->setPosition(0.f);
    EXPECT_LT(glm::length(rider->transform().position()), 1e-4f) << "placed at once, even disabled";
    tw.frames(30);
    EXPECT_EQ(rider->position, 0.f);
    // Half time scale over 60 frames is half a second of scaled time, so speed 10 covers 5 units.
    tw->time().setTimeScale(0.5f);
    rider->setEnabled(true);
    tw.frames(60);
    EXPECT_NEAR(rider->position, 5.f, 1e-3f) << "carts run on scaled time";
}

TEST_F(Tracks, CamerasFollowAndLookAtCarts) {
    TrackCart* mover = cart(square, 4.f);
    TrackCart* looker = cart(line, 2.f);
    auto* cam = camera("Orbit", {0, 0, 0});
    cam->body = eng::CameraBody::Follow;
    cam->follow = &mover->object();
    cam->followOffset = {0, 3, 0};
    // Without damping the camera must sit exactly at its offset in the same frame. A camera
    // updated before the carts would trail by 4 / 60, about 0.07 units, and fail the check.
    cam->damping = glm::vec3(0.f);
    cam->aim = eng::CameraAim::LookAt;
    cam->lookAt = &looker->object();
    for (int i = 0; i < 3; ++i) {
        tw.frames(20);
        const glm::vec3 eye = mover->transform().position() + glm::vec3(0, 3, 0);
        EXPECT_LT(glm::length(shown() - eye), 1e-4f);
        EXPECT_LT(eng::angleBetween(brain->transform().forward(), looker->transform().position() - eye), 0.01f);
    }
}

TEST_F(Tracks, CartWithoutATrackStaysPut) {
    TrackCart* rider = cart(line, 5.f);
    line->object().destroy();  // at the end of the next frame
    // The track is still there while this frame runs, so the cart moves once, about 0.08 units,
    // before it loses the track.
    tw.frames(1);
    const glm::vec3 parked = rider->transform().position();
    EXPECT_GT(parked.x, 0.f);
    tw.frames(10);
    EXPECT_EQ(rider->transform().position(), parked);
    EXPECT_EQ(tw->errorCount(), 0);
}

}  // namespace

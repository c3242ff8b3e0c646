// Enemies the camera does not show get an arrow at the screen's edge, pointing their way; the
// ones on the screen, and the fallen, get none.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy.h"
#include "game/ui/offscreen_markers.h"
#include "tests/support/test_world.h"

namespace {

using bw::OffscreenMarkers;
using testing_support::TestWorld;

TEST(OffscreenMarkers, PlacesTheMarkAtTheEdgeTowardsThePoint) {
    const glm::vec2 screen{1280.f, 720.f};
    const struct {
        const char* what;
        glm::vec3 point;  // pixels from the top-left, z along the view
        bool marked;
        glm::vec2 place;  // y up
        float angle;
    } cases[] = {
        {"on the screen", {600, 300, 10}, false, {}, 0},
        {"off the right", {2000, 360, 10}, true, {1240, 360}, 0},
        {"off the top", {640, -500, 10}, true, {640, 680}, 90},
        {"off the bottom left", {-1000, 1000, 10}, true, {40, 360 - 640.f * (600.f / 1640.f)}, 201.32f},
        {"behind, seen mirrored at the right", {1500, 360, -5}, true, {40, 360}, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        glm::vec2 place{0.f};
        float angle = 0.f;
        ASSERT_EQ(OffscreenMarkers::EdgePlace(c.point, screen, 40.f, place, angle), c.marked);
        if (!c.marked) continue;
        EXPECT_NEAR(place.x, c.place.x, 0.5f);
        EXPECT_NEAR(place.y, c.place.y, 0.5f);
        EXPECT_NEAR(std::fmod(angle + 360.f, 360.f), c.angle, 0.5f);
        EXPECT_GE(place.x, 40.f - 1e-3f);
        EXPECT_LE(place.x, 1240.f + 1e-3f);
        EXPECT_GE(place.y, 40.f - 1e-3f);
        EXPECT_LE(place.y, 680.f + 1e-3f);
    }
}

TEST(OffscreenMarkers, InTheSandboxTheEnemiesOffTheScreenAreMarked) {
    TestWorld tw;
    eng::Scene& scene = tw->loadSceneNow("sandbox");
    tw.frames(3);
    auto* markers = scene.find("HUD/OffscreenMarkers")->getComponent<OffscreenMarkers>();
    ASSERT_NE(markers, nullptr);
    // The camera looks north from behind the hero: the archers in the south corners are below
    // the screen's bottom edge.
    EXPECT_EQ(markers->ShownCount(), 2);
    auto markedAtRight = [&] {
        int n = 0;
        for (auto& child : scene.find("HUD/OffscreenMarkers")->children())
            if (child->activeSelf()) {
                const glm::vec2 at = child->getComponent<eng::RectTransform>()->anchoredPosition();
                if (at.x > 1100.f && at.y > 150.f) ++n;  // the right edge, above the archers' corner
            }
        return n;
    };
    EXPECT_EQ(markedAtRight(), 0);

    eng::Object& far = *scene.find("SwordEnemyEast");
    far.transform().setPosition({80.f, 0.f, 5.f});
    tw.frames(2);
    EXPECT_EQ(markers->ShownCount(), 3);
    EXPECT_EQ(markedAtRight(), 1) << "his mark at the right edge";

    bool isDie = false;
    far.getComponent<bw::Enemy>()->TryTakeDamage(1e6f, far.transform().position(), isDie, false);
    tw.frames(2);
    EXPECT_EQ(markers->ShownCount(), 2) << "no mark for the fallen";
    EXPECT_EQ(tw->errorCount(), 0);
}

}  // namespace

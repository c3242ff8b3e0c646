// The attack indicator under the current enemy and the throw arc towards it, and the shipped
// indicator templates.
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/billboard.h"
#include "engine/render/line_renderer.h"
#include "game/enemies/enemy.h"
#include "game/player/attack_indikator.h"
#include "game/player/enemy_detector.h"
#include "game/player/throw_renderer.h"
#include "tests/game_detection/detection_fixture.h"

namespace detection_test {
namespace {

// Compares axis by axis, so a failure names the coordinate that is off; `what` tells which step of
// the test it was.
void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Needs the "Ring" child to exist, as the result of find is dereferenced unchecked.
glm::vec3 ringPosition(const bw::AttackIndikator& indicator) {
    return indicator.object().find("Ring")->transform().position();
}

TEST_F(DetectionTest, TheAttackIndicatorFollowsTheCurrentEnemyAndHidesWithNone) {
    bw::Enemy& first = makeEnemy("First", {3, 0.5f, 1});
    makeHero({.position = {1, 0, 1}});
    untilNextSearch();
    // untilNextSearch stops with the frame of the search itself. One more frame lets the indicator
    // move to the enemy it was just given.
    frames(1);
    ASSERT_TRUE(shown(*attack));
    // The ring takes the enemy's own height plus the lift, here 0.5 + kMarkLift. The heading
    // ignores height: from (1, 0, 1) to (3, 0.5, 1) it is plain +x, not tilted upwards.
    expectNear(ringPosition(*attack), {3, 0.5f + bw::AttackIndikator::kMarkLift, 1}, "under the enemy");
    expectNear(attack->transform().forward(), {1, 0, 0}, "turned to the enemy along the ground");

    // Between searches the mark keeps to the moving enemy every frame.
    first.transform().setPosition({1, 0, 4});
    frames(1);
    expectNear(ringPosition(*attack), {1, bw::AttackIndikator::kMarkLift, 4}, "moved with the enemy");
    // From the hero at (1, 0, 1) to (1, 0, 4) is +z.
    expectNear(attack->transform().forward(), {0, 0, 1}, "turned with the enemy");

    // Second is 1 away from the hero and First is 3 away. It lies on the -x side, so the heading
    // turns round as well.
    makeEnemy("Second", {0, 0, 1});  // nearer: the next search moves the mark
    untilNextSearch();
    frames(1);
    expectNear(ringPosition(*attack), {0, bw::AttackIndikator::kMarkLift, 1}, "under the new enemy");
    expectNear(attack->transform().forward(), {-1, 0, 0}, "turned to the new enemy");

    // Destroys every enemy the detector lists and gives the removal a frame, so that the next
    // search finds nobody.
    for (eng::Transform* t : detector->EnemyesTransform()) t->object().destroy();
    frames(1);
    untilNextSearch();
    EXPECT_FALSE(shown(*attack));
    EXPECT_EQ(errors(), 0) << logText();
}

// The limit of 3 belongs to the rage side: 2.99 is plain, 3 is rage. The distances all stay below
// the sword reach of 6, so it is the attack indicator that is up in each case.
struct RageCase {
    const char* label;
    float distance;
    bool rage;
};

class RageLook : public DetectionTest, public ::testing::WithParamInterface<RageCase> {};

TEST_P(RageLook, StartsAtTheRageDistanceOfTheStoredDistance) {
    const glm::vec4 rageColour{0.f, 1.f, 0.f, 1.f};
    bw::Enemy& foe = makeEnemy("Foe", {GetParam().distance, 0, 0});
    makeHero();  // rage from 3
    eng::Billboard& ring = *attack->object().find("Ring")->getComponent<eng::Billboard>();
    // Read before any search can recolour the ring, so the case without rage is compared with the
    // template's own colour.
    const glm::vec4 startColour = ring.colour();
    // Gives the test a known colour to expect, and is set before the search that may apply it.
    setField(*attack, "_rageColor", {rageColour.r, rageColour.g, rageColour.b, rageColour.a});
    untilNextSearch();
    frames(1);
    const float scale = GetParam().rage ? bw::AttackIndikator::kRageScale : 1.f;
    expectNear(attack->transform().localScale(), glm::vec3(scale), "scale");
    EXPECT_EQ(ring.colour(), GetParam().rage ? rageColour : startColour);

    // The look follows the distance of the latest search, not where the enemy is now.
    foe.transform().setPosition({GetParam().rage ? 1.f : 5.f, 0, 0});
    // Each case has jumped to the other side of 3: 4.5 goes to 1 and 2.99 goes to 5. A look worked
    // out from the live position would flip in this frame.
    frames(1);
    expectNear(attack->transform().localScale(), glm::vec3(scale), "scale before the next search");
}

INSTANTIATE_TEST_SUITE_P(Indicators, RageLook,
                         ::testing::Values(RageCase{"Nearer", 2.99f, false}, RageCase{"AtTheDistance", 3.f, true},
                                           RageCase{"Farther", 4.5f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DetectionTest, TheThrowArcRunsFromTheHeroToOneStepShortOfTheEnemy) {
    // The arc's profile here is the straight line 0..1; the template's height is 6.
    makeEnemy("Foe", {9, 2, 2});
    // The enemy is 8 away along the ground, past the sword reach of 6 and inside the search radius
    // of 10, so a ready spell brings up the arc.
    makeHero({.position = {1, 0.5f, 2}});
    thrower->ready = true;
    untilNextSearch();
    ASSERT_TRUE(shown(*arc));
    frames(1);
    const auto& points = arc->object().find("Arc")->getComponent<eng::LineRenderer>()->points();
    ASSERT_EQ(points.size(), 10u);
    for (size_t i = 0; i < points.size(); ++i) {
        // Ten points with t from 0 to 0.9, so the enemy's own spot is not among them. The first is
        // (1, 1.3, 2); the last has x = 1 + 7.2 = 8.2, one step of 0.8 before the enemy at 9, and
        // y = 5.4 + 1.3 = 6.7. The enemy's height of 2 enters nowhere.
        const float t = static_cast<float>(i) / 10.f;
        // Heights from the hero's feet, whatever the enemy's.
        expectNear(points[i], {1 + 8 * t, t * 6 + 0.5f + 0.8f, 2}, "point " + std::to_string(i));
    }
    EXPECT_EQ(arc->Target(), currentEnemy());
}

TEST_F(DetectionTest, AnIndicatorWithoutAnEnemyDrawsNothing) {
    makeHero({.position = {0, 0, 0}});
    // Both are switched on by hand, past the detector, so they run for three frames without a
    // target. The arc's points must stay at zero and the ring where it was, with no error logged.
    arc->TryEnable();
    attack->TryEnable();
    const glm::vec3 ringBefore = ringPosition(*attack);
    frames(3);
    const auto& points = arc->object().find("Arc")->getComponent<eng::LineRenderer>()->points();
    for (const glm::vec3& p : points) EXPECT_EQ(p, glm::vec3(0.f));
    EXPECT_EQ(ringPosition(*attack), ringBefore);
    EXPECT_EQ(errors(), 0) << logText();
}

// The game's own content folder, as the hero will use it.
TEST(ShippedIndicators, LoadHiddenWithAFlatRingAndAWorldSpaceArc) {
    // Uses a world of its own instead of the fixture, which replaces the arc's curve with a
    // straight line.
    testing_support::TestWorld tw;
    eng::Scene& scene = tw.scene();
    eng::Object* hero = scene.createObject("Hero");
    // Copies a template under the hero, as the fixture's attach does; `t` keeps the template
    // loaded during the copy.
    auto spawn = [&](const char* path) -> eng::Object& {
        auto t = tw->content().loadTemplate(path);
        return *scene.instantiate(*t->root, hero);
    };
    eng::Object& attackObject = spawn("templates/hero/indicators/attack_indikator.json");
    eng::Object& arcObject = spawn("templates/hero/indicators/throw_renderer.json");
    eng::Object& radiusObject = spawn("templates/hero/indicators/throw_radius.json");

    auto* attack = attackObject.getComponent<bw::AttackIndikator>();
    // Pointers are checked with ASSERT because the lines after them dereference them; plain
    // properties use EXPECT, so one run reports them all.
    ASSERT_NE(attack, nullptr);
    EXPECT_FALSE(attack->enabled());
    eng::Object* ring = attackObject.find("Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->activeSelf());
    auto* ringSprite = ring->getComponent<eng::Billboard>();
    ASSERT_NE(ringSprite, nullptr);
    EXPECT_FALSE(ringSprite->faceCamera);
    // A forward axis of +1 or -1 in y both mean a flat ring, hence the absolute value.
    EXPECT_NEAR(std::abs(ring->transform().forward().y), 1.f, 1e-5f) << "the ring lies on the ground";

    auto* arc = arcObject.getComponent<bw::ThrowRenderer>();
    ASSERT_NE(arc, nullptr);
    EXPECT_FALSE(arc->enabled());
    eng::Object* line = arcObject.find("Arc");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->activeSelf());
    ASSERT_NE(line->getComponent<eng::LineRenderer>(), nullptr);
    // The arc's points are worked out in world coordinates; a line in local space would shift them
    // by the hero's position.
    EXPECT_TRUE(line->getComponent<eng::LineRenderer>()->useWorldSpace);
    // The same ten points that the arc test above walks through.
    EXPECT_EQ(arc->Points().size(), 10u);

    auto* mark = radiusObject.getComponent<eng::Billboard>();
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(std::abs(radiusObject.transform().forward().y), 1.f, 1e-5f);
    // No enemy was ever assigned, so these frames also show that the shipped templates run without
    // errors when idle.
    tw.frames(5);
    EXPECT_EQ(tw->errorCount(), 0);
}

}  // namespace
}  // namespace detection_test

// The enemy searcher (range, cone, layers, colliders without an enemy) and the chain lightning
// that jumps between the enemies it finds.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy.h"
#include "game/enemies/walls.h"
#include "game/spells/electricity_chain.h"
#include "game/spells/enemy_searcher.h"
#include "tests/game_spell_projectiles/projectiles_fixture.h"

namespace projectiles_test {
namespace {

// A point on the ground plane, with the angle measured from +z towards +x: 0 degrees gives (0, 0,
// distance), 90 gives (distance, 0, 0), and 50 degrees at 5 gives about (3.83, 0, 3.21).
glm::vec3 AtAngle(float degrees, float distance) {
    const float r = glm::radians(degrees);
    return {std::sin(r) * distance, 0.f, std::cos(r) * distance};
}

class SearcherTest : public ProjectilesTest {
protected:
    // The searcher keeps the pose of a newly created object and sees 10 units far. The angle is
    // the full width of the cone, so 90 reaches 45 degrees to either side; it is set in full view
    // too, where it must not limit anything.
    bw::EnemySearcher& makeSearcher(bool fullView) {
        eng::Object* o = scene->createObject("Searcher");
        auto* searcher = o->addComponent<bw::EnemySearcher>();
        setField(*searcher, "_radius", 10.f);
        setField(*searcher, "_isFullView", fullView);
        setField(*searcher, "_angle", 90.f);
        setField(*searcher, "_targetMask", kEnemyMask);
        return *searcher;
    }
    // One draw proves little about a random pick, so the names of many draws are gathered in a
    // set. A failed search and a success that hands back null get names of their own, so either
    // shows up in the comparison. The pointer is reset before each draw to keep an earlier find
    // from passing for a new one.
    std::set<std::string> seen(bw::EnemySearcher& searcher, int draws) {
        std::set<std::string> names;
        for (int i = 0; i < draws; ++i) {
            bw::Enemy* enemy = nullptr;
            const bool found = searcher.TryGetRandomEnemy(enemy);
            names.insert(!found ? "nobody" : enemy ? enemy->object().name() : "a null enemy");
        }
        return names;
    }
};

// One placement of an enemy and whether the searcher should find it. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct ViewCase {
    const char* name;
    bool fullView;
    glm::vec3 position;
    int layer;
    bool found;
};

class SearcherView : public SearcherTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(SearcherView, SeesWhatIsInRangeInItsConeAndOnItsLayers) {
    const ViewCase& c = GetParam();
    EnemyParts e = makeEnemy("E", {.position = c.position, .layer = c.layer});
    bw::EnemySearcher& searcher = makeSearcher(c.fullView);
    frames(1);
    // Starting from a real enemy gives the null check its force: a search that finds nobody has to
    // clear the pointer itself.
    bw::Enemy* enemy = e.enemy;  // overwritten either way
    EXPECT_EQ(searcher.TryGetRandomEnemy(enemy), c.found);
    EXPECT_EQ(enemy != nullptr, c.found);
    EXPECT_EQ(errors(), 0);
}

// The cone cases lie 5 degrees to either side of its 45 degree edge, and full view accepts the
// same 50 degrees that the cone refuses. Distance 11 is beyond the radius of 10, and the last case
// is within range but on a layer outside the mask.
INSTANTIATE_TEST_SUITE_P(
    EnemySearcher, SearcherView,
    ::testing::Values(ViewCase{"FortyDegreesOffInANinetyDegreeCone", false, AtAngle(40.f, 5.f), kEnemyLayer, true},
                      ViewCase{"FiftyDegreesOffInANinetyDegreeCone", false, AtAngle(50.f, 5.f), kEnemyLayer, false},
                      ViewCase{"FiftyDegreesOffInFullView", true, AtAngle(50.f, 5.f), kEnemyLayer, true},
                      ViewCase{"BehindInFullView", true, AtAngle(180.f, 5.f), kEnemyLayer, true},
                      ViewCase{"OutOfRange", true, AtAngle(0.f, 11.f), kEnemyLayer, false},
                      ViewCase{"OnAnotherLayer", true, AtAngle(0.f, 5.f), 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearcherTest, SkipsCollidersWithoutAnEnemyAndListsAnEnemyOnce) {
    makeBox("Limb", {0.f, 0.f, 3.f}, glm::vec3(1.f), kEnemyLayer);
    bw::EnemySearcher& searcher = makeSearcher(true);
    frames(1);
    EXPECT_EQ(seen(searcher, 5), std::set<std::string>{"nobody"}) << "a collider on the layer that is no enemy is no find";

    // The limb stays in range, so the draws below must keep passing over it once real enemies are
    // there.
    EnemyParts a = makeEnemy("A", {.position = {3.f, 0.f, 0.f}});
    a.object->addComponent<eng::SphereCollider>()->center = {0.f, 1.f, 0.f};  // two colliders, one enemy
    makeEnemy("B", {.position = {-3.f, 0.f, 0.f}});
    frames(1);
    // If both are equally likely, the odds of 60 draws missing one of them are 2 in 2^60, so a
    // failure here points to the searcher and not to chance.
    EXPECT_EQ(seen(searcher, 60), (std::set<std::string>{"A", "B"})) << "both drawn, never nobody nor a null one";
    EXPECT_EQ(searcher.EnemiesInView().size(), 2u);
}

// The chain: a spark at the origin among enemies spread round it.
class ChainTest : public ProjectilesTest {
protected:
    // The "." makes the chain use the searcher on its own object, so both components belong in the
    // same root. The search reaches 30 units all round, and the chain starts with three charges.
    ChainTest() {
        writeTemplate("chain", ProjectileRoot("Chain", 0.3f,
                                              {{{"type", "EnemySearcher"},
                                                {"_radius", 30},
                                                {"_isFullView", true},
                                                {"_targetMask", kEnemyMask}},
                                               {{"type", "ElectricityChain"}, {"_searcher", "."}, {"_chargeCount", 3}}}));
    }
    // Every health change of the enemy adds its name to the list, so the list gives the strikes in
    // order and a name can recur. Enemies made through makeEnemy directly would not be recorded.
    EnemyParts enemy(const std::string& name, glm::vec3 at) {
        EnemyParts e = makeEnemy(name, {.position = at});
        auto order = struck;
        e.enemy->HealthChanged.add([order, name](float) { order->push_back(name); });
        return e;
    }
    // Members of this class are destroyed before those of its base. Each listener holds its own
    // share of the list, so one that outlives this fixture part still has a valid list to write
    // to.
    std::shared_ptr<Journal> struck = std::make_shared<Journal>();
};

TEST_F(ChainTest, StrikesItsChargesNeverAgainOnTheEnemyJustStruckAndVanishesThatFrame) {
    EnemyParts a = enemy("A", {0.f, 0.f, 4.f});
    EnemyParts b = enemy("B", {4.f, 0.f, 8.f});
    EnemyParts c = enemy("C", {-4.f, 0.f, 8.f});
    eng::ObjectRef chain = fire("chain", {0.f, 0.f, 0.f}, {.damage = 10, .speed = 8.f});
    // The loop ends at the third strike, or after 600 frames if the chain stalls, which the count
    // below then reports.
    for (int frame = 0; frame < 600 && struck->size() < 3; ++frame) {
        frames(1);
        // The reference turns false once the chain is destroyed, so the frame of the last strike
        // is not inspected. Having no target at all is accepted; only aiming at the enemy just
        // struck is not.
        if (struck->empty() || !chain) continue;
        const std::string& last = struck->back();
        const bw::Enemy* target = chain->getComponent<bw::ElectricityChain>()->Target.get();
        EXPECT_TRUE(!target || target->object().name() != last) << "went back for " << last;
    }
    ASSERT_EQ(struck->size(), 3u);
    EXPECT_FALSE(chain) << "gone at the end of the frame of its last strike";
    // Only neighbours in the list must differ: A, B, A is a proper chain, while A, A, B is not.
    for (size_t i = 1; i < struck->size(); ++i) EXPECT_NE((*struck)[i], (*struck)[i - 1]);
    runFor(1.f);
    EXPECT_EQ(struck->size(), 3u);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ChainTest, WandersOnWhenItsTargetIsDestroyed) {
    EnemyParts a = enemy("A", {0.f, 0.f, 6.f});
    eng::Object* object = fire("chain", {0.f, 0.f, 0.f}, {.damage = 10, .speed = 4.f});
    auto* chain = object->getComponent<bw::ElectricityChain>();
    // Long enough to pick a target but not to reach it, as the empty list of strikes at the end
    // confirms.
    frames(3);
    ASSERT_EQ(chain->Target.get(), a.enemy);
    a.object->destroy();
    // The starting point is taken after the frame that follows the destruction, so the distance
    // measured below is covered without a target.
    frames(1);
    const glm::vec3 before = object->transform().position();
    frames(30);
    EXPECT_FALSE(chain->Target);
    EXPECT_GT(glm::length(object->transform().position() - before), 0.2f) << "still on the move";
    // Losing a target costs no charge; the count would fall only through a strike.
    EXPECT_EQ(chain->ChargeCount(), 3);
    EXPECT_TRUE(struck->empty());
    EXPECT_EQ(errors(), 0);
}

// With nothing left to strike the spark fizzles out after its idle time, and not sooner; a spark
// that has a target in view keeps homing however long it takes.
TEST_F(ChainTest, WithNobodyToStrikeItFizzlesOutAfterItsIdleTime) {
    eng::Object* object = fire("chain", {0.f, 0.f, 0.f}, {.damage = 10, .speed = 4.f});
    setField(*object->getComponent<bw::ElectricityChain>(), "_fizzleAfter", 1.0);
    // The raw pointer would dangle once the spark is gone, so its survival is asked of an
    // ObjectRef.
    eng::ObjectRef chain = object;
    // The two waits straddle the idle time of 1 s: 0.9 s falls short of it, and 0.9 + 0.15 = 1.05
    // s goes past it.
    runFor(0.9f);
    EXPECT_TRUE(chain) << "still looking";
    runFor(0.15f);
    EXPECT_FALSE(chain) << "gone once it found nobody for a second";

    // At speed 4 the 25 units take roughly 6 s, several times the idle time but inside the 10 s
    // limit, and the enemy is within the searcher's radius of 30 from the start.
    EnemyParts far = enemy("Far", {0.f, 0.f, 25.f});
    eng::Object* homing = fire("chain", {0.f, 0.f, 0.f}, {.damage = 10, .speed = 4.f});
    setField(*homing->getComponent<bw::ElectricityChain>(), "_fizzleAfter", 1.0);
    runUntil([&] { return !struck->empty(); }, 10.f);
    EXPECT_EQ(*struck, Journal{"Far"}) << "reached after more than its idle time";
    EXPECT_EQ(errors(), 0);
}

// Walls around the spark: wandering or homing on an enemy beyond a wall, it stays inside.
TEST_F(ChainTest, NeverPassesThroughAWall) {
    for (const bool enemyBeyond : {false, true}) {
        SCOPED_TRACE(enemyBeyond ? "homing on an enemy beyond the wall" : "wandering");
        // A new world for each pass, so that the walls and spark of the first do not stay for the
        // second.
        startWorld();
        // Each wall is 0.5 thick and centred 3 from the middle, so its inner face is at 3 - 0.25 =
        // 2.75. At 20 long the walls cross at the corners and leave no gap.
        for (const auto& [name, at, size] : {std::tuple{"North", glm::vec3(0, 1, 3), glm::vec3(20, 2, 0.5f)},
                                             std::tuple{"South", glm::vec3(0, 1, -3), glm::vec3(20, 2, 0.5f)},
                                             std::tuple{"East", glm::vec3(3, 1, 0), glm::vec3(0.5f, 2, 20)},
                                             std::tuple{"West", glm::vec3(-3, 1, 0), glm::vec3(0.5f, 2, 20)}})
            makeBox(name, at, size).addComponent<bw::Walls>();
        if (enemyBeyond) enemy("Beyond", {0.f, 0.f, 6.f});
        eng::Object* object = fire("chain", {0.f, 0.5f, 0.f}, {.damage = 10, .speed = 8.f});
        // The wandering spark has nobody to strike, so a long idle time is needed to keep it alive
        // for the measurement.
        setField(*object->getComponent<bw::ElectricityChain>(), "_fizzleAfter", 100.0);
        eng::ObjectRef chain = object;
        float farthest = 0.f;
        for (int frame = 0; frame < 240 && chain; ++frame) {
            frames(1);
            if (!chain) break;
            const glm::vec3 at = chain->transform().position();
            // The walls follow the axes, so the larger of |x| and |z| tells how near the spark
            // came to one: (1, -2.5) counts as 2.5. Only its centre is measured.
            farthest = std::max({farthest, std::abs(at.x), std::abs(at.z)});
        }
        EXPECT_LT(farthest, 2.75f) << "the walls' faces are 2.75 from the middle";
        EXPECT_TRUE(struck->empty());
        EXPECT_EQ(errors(), 0);
    }
}

}  // namespace
}  // namespace projectiles_test

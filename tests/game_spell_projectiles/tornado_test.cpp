// The tornado: travel, catching with a spring, the whirl, letting go hurt on every exit, the pull
// back from beyond its reach, and its end, which drops the springs before its body goes.
#include <cmath>
#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"
#include "game/enemies/enemy.h"
#include "game/spells/tornado.h"
#include "game/spells/tornado_caughter.h"
#include "tests/game_spell_projectiles/projectiles_fixture.h"

namespace projectiles_test {
namespace {

// A global, because the probe is created from a template by its type name and cannot be handed a
// pointer. It has to be set before a tornado can go, and it points into the fixture of the running
// test.
Journal* gProbe = nullptr;

// Sits between the Tornado and its body: when the tornado's object goes, it notes whether the
// enemy "E" still has a live spring while the tornado's body is still there.
class SpringProbe : public eng::Component {
public:
    // Writes one line per disabled probe. A missing enemy, a missing spring and an inactive spring
    // all read as "gone", so the line tells something only in a test that has an enemy named "E"
    // caught at that moment.
    void onDisable() override {
        eng::Object* enemy = scene().find("E");
        auto* spring = enemy ? enemy->getComponent<eng::SpringJoint>() : nullptr;
        auto* body = getComponent<eng::Rigidbody>();
        gProbe->push_back(std::string("spring ") + (spring && spring->isActiveAndEnabled() ? "live" : "gone") + ", body " +
                          (body && body->isActiveAndEnabled() ? "live" : "gone"));
    }
};
// Lets the template's "SpringProbe" entry create this component.
BW_REGISTER_COMPONENT(SpringProbe);

class TornadoTest : public ProjectilesTest {
protected:
    TornadoTest() {
        gProbe = &probe;
        writeTornado("tornado", {});
    }
    // `probe` is destroyed before the base destructor runs, so leaving the reset to the base would
    // let the probe write into a dead journal.
    ~TornadoTest() override { tw.reset(); }  // the probe still writes while the world goes
    // A standing tornado (travel needs Speed) with a trigger sphere of radius 2.
    void writeTornado(const std::string& name, const nlohmann::json& fields) {
        nlohmann::json tornado = {{"type", "Tornado"}, {"_maxDistance", 20}, {"_tornadoStrength", 5}};
        // Given fields replace the defaults of the same name, so "_tornadoStrength" 0 overrides
        // the 5 above; an empty argument leaves them as they are.
        for (auto it = fields.begin(); it != fields.end(); ++it) tornado[it.key()] = it.value();
        // The order of the components matters: the probe has to stay after Tornado and before
        // Rigidbody for its line to show what Tornado did before the body went.
        writeTemplate(name, {{"name", "Tornado"},
                             {"layer", 13},
                             {"components",
                              {tornado,
                               {{"type", "SpringProbe"}},
                               {{"type", "TriggerLeaveGuard"}},
                               {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                               {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 2}}}}});
    }
    static eng::SpringJoint* springOn(const EnemyParts& e) { return e.object->getComponent<eng::SpringJoint>(); }
    Journal probe;
};

TEST_F(TornadoTest, CatchesWithASpringListsOnceAndHurtsOnEveryExitAndAtItsEnd) {
    // About 1.12 from the tornado's centre, so inside the trigger radius of 2 from the start.
    EnemyParts e = makeEnemy("E", {.position = {1.f, 0.5f, 0.f}});
    eng::Object* object = fire("tornado", {0.f, 0.f, 0.f}, {.damage = 10});
    auto* tornado = object->getComponent<bw::Tornado>();
    frames(2);
    ASSERT_EQ(*e.captured, 1);
    auto* caughter = e.object->getComponent<bw::TornadoCaughter>();
    ASSERT_NE(caughter, nullptr);
    EXPECT_TRUE(caughter->enabled());
    ASSERT_NE(caughter->Spring(), nullptr);
    // Good only until the first release below, which removes the spring; the loop asks the
    // caughter again instead.
    eng::SpringJoint& spring = *caughter->Spring();
    EXPECT_EQ(spring.connectedBody.get(), tornado->Rigidbody.get());
    EXPECT_FLOAT_EQ(spring.spring, 5.f);
    EXPECT_FALSE(spring.autoConfigureConnectedAnchor);
    // The sideways offset of 1 is dropped and the height of 0.5 kept, so the spring pulls towards
    // the axis and not down to the tornado's origin.
    EXPECT_EQ(Text(spring.connectedAnchor), "(0, 0.5, 0)");
    e.object->transform().setPosition({1.f, 0.8f, 0.f});
    frames(1);
    EXPECT_EQ(Text(spring.connectedAnchor), "(0, 0.8, 0)") << "the anchor rides at the enemy's height";
    EXPECT_TRUE(e.hits->empty());

    // Each pass leaves and returns. At x = 6 the enemy is outside the trigger but well within the
    // _maxDistance of 20. Pass 0 ends with one hit and two captures, pass 1 with two hits and
    // three captures, the first capture having come before the loop.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        e.object->transform().setPosition({6.f, 0.f, 0.f});
        frames(2);  // a frame of 1/60 s may hold no physics step of 0.02 s
        EXPECT_EQ(e.hits->size(), static_cast<size_t>(pass + 1)) << "hurt as it leaves";
        EXPECT_EQ(caughter->Spring(), nullptr);
        EXPECT_EQ(springOn(e), nullptr) << "the spring is removed on release";
        e.object->transform().setPosition({1.f, 0.f, 0.f});
        frames(2);
        EXPECT_EQ(*e.captured, pass + 2);
        EXPECT_NE(caughter->Spring(), nullptr);
        EXPECT_EQ(tornado->CaughtObjects().size(), 1u) << "listed once";
    }
    EXPECT_EQ(*e.hits, Journal({"90", "80"}));
    EXPECT_TRUE(e.pushes->empty()) << "the tornado never pushes";

    // The second pass left the enemy caught, so ending the tornado counts as one more exit: 80 -
    // 10 = 70.
    object->destroy();
    frames(1);
    EXPECT_EQ(*e.hits, Journal({"90", "80", "70"})) << "hurt once more when the tornado ends";
    EXPECT_EQ(probe, Journal({"spring gone, body live"}));
    EXPECT_EQ(springOn(e), nullptr);
    EXPECT_FALSE(caughter->enabled());
    EXPECT_EQ(errors(), 0);
}

TEST_F(TornadoTest, WhirlsACaughtEnemyRoundItsAxisAndLiftsIt) {
    // With a strength of 0 the spring adds no pull, leaving the whirl to set the velocity. The
    // axis has length 2 to show that it gets normalised.
    writeTornado("whirl", {{"_tornadoStrength", 0}, {"_rotationStrength", 10}, {"_lift", 45}, {"_rotationAxis", {0, 2, 0}}});
    EnemyParts e = makeEnemy("E", {.position = {1.5f, 0.f, 0.f}, .dynamic = true});
    eng::Object* object = fire("whirl", {0.f, 0.f, 0.f});
    frames(4);
    EXPECT_EQ(Text(object->getComponent<bw::Tornado>()->RotationAxis()), "(0, 1, 0)") << "normalised";
    const glm::vec3 out{1.f, 0.f, 0.f};
    // The rightmost turn applies first: `out` goes 130 degrees round the up axis, then 45 degrees
    // about `out` itself. That gives roughly (-0.64, 0.54, -0.54), so the enemy moves inwards,
    // round and up.
    const glm::vec3 expected = glm::angleAxis(glm::radians(45.f), out) * (glm::angleAxis(glm::radians(130.f), eng::kUp) * out);
    const glm::vec3 v = e.body->velocity();
    // Has to stop the test here, as normalising a zero velocity below would give no usable
    // direction.
    ASSERT_GT(glm::length(v), 0.1f);
    EXPECT_GT(glm::dot(glm::normalize(v), expected), 0.99f) << Text(v) << " against " << Text(expected);
    EXPECT_GT(v.y, 0.f) << "lifted";
    EXPECT_EQ(errors(), 0);
}

TEST_F(TornadoTest, PullsBackACaughtEnemyThatStraysBeyondItsReach) {
    EnemyParts e = makeEnemy("E", {.position = {1.f, 0.f, 0.f}, .dynamic = true});
    fire("tornado", {0.f, 0.f, 0.f});
    frames(2);
    auto* caughter = e.object->getComponent<bw::TornadoCaughter>();
    ASSERT_NE(caughter, nullptr);
    // Clears what the catch has added so far, so the negative x velocity checked below comes from
    // the pull back.
    e.body->setVelocity({0.f, 0.f, 0.f});
    // 25 is beyond both the trigger radius of 2 and the _maxDistance of 20, whereas the x = 6 of
    // the exit test passes only the first.
    e.object->transform().setPosition({25.f, 0.f, 0.f});
    frames(2);
    EXPECT_FALSE(caughter->enabled());
    EXPECT_LT(e.body->velocity().x, -1.f) << "a force of the whole offset towards the tornado";
    EXPECT_EQ(errors(), 0);
}

TEST_F(TornadoTest, TravelsStraightOnWithinFortyFiveDegreesOfItsForward) {
    std::vector<eng::ObjectRef> tornadoes;
    // All six start at the same point and heading, so differing end points can only come from each
    // one's own turn.
    for (int i = 0; i < 6; ++i) tornadoes.emplace_back(fire("tornado", {0.f, 0.f, 0.f}, {.speed = 2.f}));
    runFor(1.f);
    std::set<std::string> directions;
    for (auto& t : tornadoes) {
        ASSERT_TRUE(t);
        const glm::vec3 p = t->transform().position();
        EXPECT_NEAR(glm::length(p), 2.f, 0.05f) << "Speed for one second";
        EXPECT_FLOAT_EQ(p.y, 0.f);
        // The small margin absorbs rounding when a draw lands right at the limit.
        EXPECT_LE(eng::angleBetween(p, eng::kForward), 45.f + 1e-3f);
        EXPECT_GT(glm::dot(t->transform().forward(), glm::normalize(p)), 0.9999f) << "faces where it goes";
        directions.insert(Text(p));
    }
    EXPECT_GT(directions.size(), 1u) << "each turns by its own draw";
}

TEST_F(TornadoTest, ACaughtEnemyDestroyedInsideIsLetGoAndTheRestStillEnd) {
    EnemyParts gone = makeEnemy("Gone", {.position = {1.f, 0.f, 0.f}, .dynamic = true});
    EnemyParts e = makeEnemy("E", {.position = {-1.f, 0.f, 0.f}, .dynamic = true});
    eng::Object* object = fire("tornado", {0.f, 0.f, 0.f}, {.damage = 10});
    frames(3);
    ASSERT_EQ(*gone.captured, 1);
    ASSERT_EQ(*e.captured, 1);
    gone.object->destroy();
    frames(5);
    // The destroyed enemy keeps its entry, so the size tells how many were caught, not how many
    // are still alive.
    EXPECT_EQ(object->getComponent<bw::Tornado>()->CaughtObjects().size(), 2u);
    object->destroy();
    frames(2);
    // Exactly one hit: the end of the tornado reaches the survivor despite the dead entry in the
    // list.
    EXPECT_EQ(*e.hits, Journal({"90"}));
    EXPECT_EQ(springOn(e), nullptr);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace projectiles_test

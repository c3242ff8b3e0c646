// The nova bomb: the fuse, the burst with its shards, contacts that burst it and those that do not,
// the vortex, and the seeking shard with its sensor.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/enemies/enemy.h"
#include "game/spells/nova_bomb.h"
#include "tests/game_spell_projectiles/projectiles_fixture.h"

namespace projectiles_test {
namespace {

// Shared ground of the nova bomb tests: a "shard" template and a standard "bomb" whose fields each
// test overrides through writeBomb. The time limits in the tests follow from its values: a fuse of
// 0.5 s and removal 0.5 s after the bomb is done.
class NovaBombTest : public ProjectilesTest {
protected:
    // The shard's _collisionMask of -1 has every bit set. The mask names the layers a bomb passes
    // through, so contacts with enemies, ground or other shards do not burst it, and the shards
    // are still there to be counted and measured.
    NovaBombTest() {
        // Shards that only burst by their (long) fuse.
        writeTemplate("shard", ProjectileRoot("Shard", 0.2f,
                                              {{{"type", "NovaBomb"},
                                                {"_isShatter", true},
                                                {"_spawnForce", 3},
                                                {"_lifeTime", 100},
                                                {"_collisionMask", -1},
                                                {"_damageRadius", 1}}}));
        writeBomb("bomb", {});
    }
    // Writes a bomb template with the standard values replaced by `fields`. By default it makes no
    // shards and no vortex, so a test sees only what it turns on. It passes through layer 14 and
    // strikes what lies within 2 units.
    void writeBomb(const std::string& name, const nlohmann::json& fields) {
        nlohmann::json bomb = {{"type", "NovaBomb"},
                               {"_shatteredNovaTemplate", "templates/shard.json"},
                               {"_loopFX", "Loop"},
                               {"_impactFX", "Impact"},
                               {"_vortexFX", "Vortex"},
                               {"_collisionMask", 1 << 14},
                               {"_lifeTime", 0.5},
                               {"_shatterAmount", 0},
                               {"_shatterOffset", 1},
                               {"_gravityForce", 1},
                               {"_damageRadius", 2},
                               {"_damageInterval", 0.26},
                               {"_vortexDuration", 0},
                               {"_destroyDelay", 0.5}};
        // Replaces a value of the same name or adds a new one: {"_lifeTime", 100} takes the place
        // of the 0.5 above. With empty fields the loop does not run and the standard bomb is
        // written.
        for (auto it = fields.begin(); it != fields.end(); ++it) bomb[it.key()] = it.value();
        // The array is spelled out because a bare {bomb} may be read as a copy of the object
        // instead of a list holding it, and ProjectileRoot would then loop over the bomb's values.
        writeTemplate(name, ProjectileRoot("Nova", 0.5f, nlohmann::json::array({bomb}),
                                           {{{"name", "Loop"}, {"components", {{{"type", "ParticleSystem"}, {"looping", true}}}}},
                                            {{"name", "Impact"},
                                             {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}},
                                            {{"name", "Vortex"},
                                             {"active", false},
                                             {"scale", 2},
                                             {"components", {{{"type", "ParticleSystem"}, {"looping", true}}}}}}));
    }
    // Shards are looked up among the scene's roots: they do not hang under the bomb, so its
    // removal does not take them along.
    std::vector<eng::Object*> shards() const { return roots("Shard"); }
};

class NovaShatter : public NovaBombTest, public ::testing::WithParamInterface<std::pair<float, int>> {};

// "In" has its surface 1.0 from the bomb and "Out" 2.5, on either side of the damage radius of 2.
// The checks at 0.45 s and 0.55 s enclose the 0.5 s fuse.
TEST_P(NovaShatter, BurstsWhenItsFuseRunsOutIntoWholeShardsThrownUpwards) {
    const auto [amount, expected] = GetParam();
    writeBomb("shattering", {{"_shatterAmount", amount}});
    EnemyParts in = makeEnemy("In", {.position = {1.5f, 1.f, 0.f}});
    EnemyParts out = makeEnemy("Out", {.position = {3.f, 1.f, 0.f}});
    // A speed is given on purpose: the position check below shows that a bomb that is no shard
    // does not use it.
    eng::ObjectRef bomb = fire("shattering", {0.f, 1.f, 0.f}, {.damage = 10, .speed = 4.f});
    runFor(0.45f);
    EXPECT_TRUE(in.hits->empty());
    EXPECT_TRUE(shards().empty());
    EXPECT_EQ(Text(bomb->transform().position()), "(0, 1, 0)") << "a bomb that is no shard stays put";

    runFor(0.1f);
    EXPECT_TRUE(bomb->getComponent<bw::NovaBomb>()->IsDead());
    EXPECT_EQ(*in.hits, Journal({"90"}));
    EXPECT_TRUE(out.hits->empty());
    EXPECT_FALSE(bomb->find("Loop")->getComponent<eng::ParticleSystem>()->isEmitting());
    ASSERT_EQ(shards().size(), static_cast<size_t>(expected));
    for (eng::Object* shard : shards()) {
        EXPECT_EQ(shard->layer(), bw::NovaBomb::kShardLayer);
        // The forward vector has length one, so its y is the sine of the angle above the horizon.
        // The small slack at the lower bound is for rounding in the way back through asin.
        const float tilt = glm::degrees(std::asin(shard->transform().forward().y));
        EXPECT_GE(tilt, 20.f - 1e-3f);
        EXPECT_LE(tilt, 90.f);
        auto* body = shard->getComponent<eng::Rigidbody>();
        // The template makes the body kinematic, so false here shows that the shard was released
        // to the physics when launched.
        EXPECT_FALSE(body->isKinematic);
        EXPECT_NEAR(glm::length(body->velocity()), 3.f, 0.05f) << "launched at its spawn force";
    }
    // Reaches 1.05 s, past the fuse of 0.5 s plus the _destroyDelay of 0.5 s. The one hit on "In"
    // is still the only one, so the shards did no damage of their own.
    runFor(0.5f);
    EXPECT_FALSE(bomb) << "gone _destroyDelay after the burst";
    EXPECT_EQ(in.hits->size(), 1u);
    EXPECT_EQ(errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(NovaBomb, NovaShatter,
                         ::testing::Values(std::pair{2.5f, 3}, std::pair{1.f, 1}, std::pair{0.f, 0}),
                         [](const auto& info) { return "Amount" + std::to_string(info.index); });

// The burst counts enemies, not colliders; its blows, and its shards', are dealt as the launcher
// that fired it said.
TEST_F(NovaBombTest, ABurstStrikesEachEnemyOnceAsItsLauncherSaid) {
    writeBomb("shattering", {{"_shatterAmount", 2}});
    EnemyParts limbed = makeEnemy("Limbed", {.position = {1.5f, 1.f, 0.f}});
    addColliders(limbed, 3);
    EnemyParts plain = makeEnemy("Plain", {.position = {-1.5f, 1.f, 0.f}});
    eng::ObjectRef bomb = fire("shattering", {0.f, 1.f, 0.f}, {.damage = 10, .cause = bw::DamageCause::Ability});
    // After the fuse at 0.5 s but before the bomb is removed at about 1.0 s, so its component can
    // still be asked.
    runFor(0.55f);
    ASSERT_TRUE(bomb->getComponent<bw::NovaBomb>()->IsDead());
    EXPECT_EQ(*limbed.hits, Journal({"90"})) << "four colliders in reach, one enemy";
    EXPECT_EQ(*plain.hits, Journal({"90"}));
    EXPECT_EQ(causesOfHits(limbed), Journal({"ability"}));
    ASSERT_EQ(shards().size(), 2u);
    for (eng::Object* shard : shards())
        EXPECT_EQ(shard->getComponent<bw::NovaBomb>()->Cause(), bw::DamageCause::Ability) << "a shard hurts as its bomb";
    EXPECT_EQ(errors(), 0);
}

// The floor is on layer 14, which the mask lets through. The "Sight" box is on layer 0, outside
// the mask, so only its being a sensor keeps it from bursting the bomb. The long fuse leaves
// contact as the only cause of a burst.
TEST_F(NovaBombTest, PassesThroughItsMaskAndSensorVolumesAndBurstsOnceOnTheFirstOtherContact) {
    writeBomb("waiting", {{"_lifeTime", 100}});
    makeBox("Floor", {0.f, 0.f, 0.f}, {4.f, 1.f, 4.f}, 14);
    makeBox("Sight", {0.f, 0.f, 0.f}, glm::vec3(6.f), 0, true);
    EnemyParts first = makeEnemy("First", {.position = {10.f, 0.f, 0.f}});
    EnemyParts second = makeEnemy("Second", {.position = {-10.f, 0.f, 0.f}});
    eng::ObjectRef bomb = fire("waiting", {0.f, 0.5f, 0.f}, {.damage = 10});
    frames(10);
    EXPECT_FALSE(bomb->getComponent<bw::NovaBomb>()->IsDead());

    first.object->transform().setPosition({1.f, 0.5f, 0.f});
    // Two frames last 0.033 s and so hold at least one physics step of 0.02 s, without which no
    // contact would be reported.
    frames(2);
    EXPECT_TRUE(bomb->getComponent<bw::NovaBomb>()->IsDead());
    EXPECT_EQ(*first.hits, Journal({"90"}));
    // Well within the damage radius of 2, so a second burst would hit both enemies. The bomb still
    // exists here: only a few frames of its 0.5 s _destroyDelay have passed.
    second.object->transform().setPosition({-1.f, 0.5f, 0.f});
    frames(5);
    EXPECT_EQ(*first.hits, Journal({"90"})) << "a burst bomb ignores later contacts";
    EXPECT_TRUE(second.hits->empty());
    EXPECT_EQ(errors(), 0);
}

// With no fuse the burst comes at time 0 and the vortex strikes again at 0.26, 0.52 and 0.78 s:
// four hits. A fifth would fall at 1.04 s, after the vortex has ended. The bomb is then removed at
// about 1.5 s, between the checks at 1.47 s and 1.67 s.
TEST_F(NovaBombTest, AVortexDamagesAgainEveryIntervalAndTheBombEndsAfterIt) {
    writeBomb("vortex", {{"_lifeTime", 0}, {"_vortexDuration", 1}});
    EnemyParts in = makeEnemy("In", {.position = {1.f, 0.f, 0.f}, .health = 1000.f});
    eng::ObjectRef bomb = fire("vortex", {0.f, 0.f, 0.f}, {.damage = 10});
    eng::Object* vortex = bomb->find("Vortex");
    frames(1);
    EXPECT_EQ(in.hits->size(), 1u) << "the fuse was out: burst at its first frame";
    EXPECT_TRUE(vortex->activeInHierarchy());
    EXPECT_EQ(Text(vortex->transform().localScale()), "(0, 0, 0)");
    runFor(0.25f);
    EXPECT_EQ(Text(vortex->transform().localScale()), "(2, 2, 2)") << "grown back in 0.2 s";
    runFor(0.8f);
    EXPECT_EQ(in.hits->size(), 4u) << "again every 0.26 s while the vortex lasts 1 s";
    runFor(0.4f);
    EXPECT_TRUE(bomb);
    runFor(0.2f);
    EXPECT_FALSE(bomb) << "ended _destroyDelay after the vortex";
    EXPECT_EQ(in.hits->size(), 4u);
    EXPECT_EQ(errors(), 0);
}

// The sensor reaches 4 units, and _proximityCheck rules out a first target nearer than 1.5.
// "Close" at 1 is therefore refused, "Far" brought to 3 is taken, and "Later" is taken at 1
// because a target is already held. The mask of -1 keeps these near enemies from bursting the
// shard.
TEST_F(NovaBombTest, ASeekingShardTurnsOnWhatItsSensorFindsAndTakesTheSensorWithIt) {
    writeTemplate("seeker", ProjectileRoot("Seeker", 0.2f,
                                           {{{"type", "NovaBomb"},
                                             {"_isShatter", true},
                                             {"_spawnForce", 2},
                                             {"_lifeTime", 100},
                                             {"_collisionMask", -1},
                                             {"_seekForce", 0.01},
                                             {"_targetAcquisitition", "Sensor"},
                                             {"_damageRadius", 1}}},
                                           {{{"name", "Sensor"},
                                             {"layer", 13},
                                             {"components",
                                              {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                                               {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 4}},
                                               {{"type", "NovaTargetAcquisition"}, {"_proximityCheck", 1.5}}}}}}));
    EnemyParts close = makeEnemy("Close", {.position = {1.f, 0.f, 0.f}});
    EnemyParts far = makeEnemy("Far", {.position = {50.f, 0.f, 0.f}});
    EnemyParts later = makeEnemy("Later", {.position = {-50.f, 0.f, 0.f}});
    eng::ObjectRef seeker = fire("seeker", {0.f, 0.f, 0.f});
    auto* nova = seeker->getComponent<bw::NovaBomb>();
    auto* body = seeker->getComponent<eng::Rigidbody>();
    frames(3);
    ASSERT_EQ(roots("Sensor").size(), 1u) << "detached";
    eng::ObjectRef sensor = roots("Sensor")[0];
    EXPECT_EQ(Text(sensor->transform().position()), Text(seeker->transform().position())) << "and kept with the bomb";
    EXPECT_EQ(nova->TargetTransform(), nullptr) << "too close to take as a first target";

    // Placed relative to the seeker, which has been moving since it was fired; fixed coordinates
    // would let the distances drift away from the limits of 1.5 and 4.
    far.object->transform().setPosition(seeker->transform().position() + glm::vec3(3.f, 0.f, 0.f));
    frames(2);  // a frame of 1/60 s may hold no physics step of 0.02 s
    ASSERT_EQ(nova->TargetTransform(), &far.object->transform());
    EXPECT_NEAR(glm::length(body->velocity()), 2.f, 0.05f) << "its speed is kept";
    // A dot product above 0.95 means less than about 18 degrees off the direction to the enemy,
    // which lies along the right axis.
    EXPECT_GT(glm::dot(glm::normalize(body->velocity()), eng::kRight), 0.95f) << "turned towards the enemy";

    later.object->transform().setPosition(seeker->transform().position() + glm::vec3(-1.f, 0.f, 0.f));
    frames(2);
    EXPECT_EQ(nova->TargetTransform(), &later.object->transform()) << "with a target taken, the next one takes over";

    later.object->destroy();
    frames(3);
    // Losing the target clears it and does not fall back to "Far", which was held before.
    EXPECT_EQ(nova->TargetTransform(), nullptr);

    // From here on `nova` and `body` must not be used, as they point into the destroyed object.
    seeker->destroy();
    frames(1);
    EXPECT_FALSE(sensor) << "the detached sensor goes with its bomb";
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace projectiles_test

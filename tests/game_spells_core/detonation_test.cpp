// The six detonation kinds: the effect, the push or the damage inside the radius, the orb's
// launcher and the end of the orb; the layer mask of the enemy search; the effect's lifetime.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/math/math.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/spells/active_spell.h"
#include "game/spells/spell_caster.h"
#include "tests/game_spells_core/spells_fixture.h"

namespace spells_test {
namespace {

// The orb sits off the ground at the height of the enemies' positions, so pushes can be checked
// along x alone.
constexpr glm::vec3 kOrbAt{0.f, 0.5f, 0.f};
constexpr glm::vec3 kTargetAt{5.f, 0.f, 5.f};

// One row of expectations for a detonation kind; the test body turns the flags into exact checks,
// so a false flag means the act must not happen.
struct DetonationCase {
    // The registered component type name, which makeOrb looks up; it also names the test instance.
    const char* kind;
    bool effect;        // a copy of the effect at the orb
    bool pushes;        // an explosion force on the enemy inside the radius
    bool damages;       // explosion damage on the enemy inside the radius
    bool fires;         // the orb's launcher fires its two projectiles
    // The name of the object the projectiles report as their parent; unused when fires is false.
    const char* shotParent;
    glm::vec3 shotAim;  // the target position the projectiles are given
    bool orbEnds;       // the detonation itself ends the orb
};

class Detonation : public SpellsTest, public ::testing::WithParamInterface<DetonationCase> {};

TEST_P(Detonation, ActsAtItsRadius) {
    const DetonationCase& c = GetParam();
    // The hero stands half a unit low so that its Orbit child, 1 unit up, lands exactly on kOrbAt.
    bw::Player& hero = makeHero({0.f, -0.5f, 0.f});
    eng::Object* orbit = scene->find("Hero/Orbit");
    bw::SpellCaster& orb = makeOrb(c.kind, orbit, kOrbAt);
    // A weak handle: it turns false once the orb is gone, so the end can be tested without
    // touching a dead object.
    eng::ObjectRef o = &orb.object();
    // With a radius of 3 around x = 0, this enemy's position at 2 is inside and the next one's at
    // 4.5 is outside.
    EnemyParts inside = makeEnemy("Inside", {.position = {2.f, 0.5f, 0.f}, .dynamic = true});
    EnemyParts outside = makeEnemy("Outside", {.position = {4.5f, 0.5f, 0.f}, .dynamic = true});
    eng::Object* target = scene->createObject("Target");
    target->transform().setPosition(kTargetAt);
    frames(1);
    ASSERT_EQ(errors(), 0);

    orb.ActiveSpell->Explode(&target->transform());
    frames(3);  // at least two physics steps

    const std::vector<eng::Object*> effects = roots("Burst");
    // Stops here on a wrong count, because the next block reads effects[0].
    ASSERT_EQ(effects.size(), c.effect ? 1u : 0u);
    if (c.effect) {
        EXPECT_EQ(Text(effects[0]->transform().position()), Text(kOrbAt));
        EXPECT_LT(eng::angleBetween(effects[0]->transform().rotation(), eng::fromEuler({-90.f, 0.f, 0.f})), 0.01f)
            << "the effect template's own rotation";
    }
    if (c.pushes) {
        EXPECT_GT(inside.body->velocity().x, 1.f) << "pushed away from the orb";
        // Orb and enemy differ only in x, so a push straight away from the orb has no z part.
        EXPECT_NEAR(inside.body->velocity().z, 0.f, 1e-3f);
    } else {
        EXPECT_EQ(Text(inside.body->velocity()), Text(glm::vec3(0.f)));
    }
    EXPECT_EQ(Text(outside.body->velocity()), Text(glm::vec3(0.f))) << "beyond the radius";
    // 10 health less the explosion damage of 4 leaves 6 for a kind that damages.
    EXPECT_FLOAT_EQ(inside.enemy->Health(), c.damages ? 6.f : 10.f);
    EXPECT_FLOAT_EQ(outside.enemy->Health(), 10.f);

    Journal told;
    if (c.fires) {
        // Both projectiles get their target while being fired; their start lines come only in the
        // first frame afterwards. So the log holds four target lines, then two start lines.
        for (int i = 0; i < 2; ++i) told.insert(told.end(), {"target none", "target position " + Text(c.shotAim)});
        for (int i = 0; i < 2; ++i)
            told.push_back(std::string("start parent=") + c.shotParent + " speed=0 damage=9 at " + Text(kOrbAt));
    }
    EXPECT_EQ(shotLog, told);
    // The reference must be empty exactly when the kind ends its orb, so an orb that wrongly
    // survives fails as well.
    EXPECT_EQ(static_cast<bool>(o), !c.orbEnds);
    EXPECT_EQ(hero.CurrentHealth(), hero.MaxHealth()) << "the hero is no target";
    EXPECT_EQ(errors(), 0);
}

// IceBlastSpell is the odd one: no effect, projectiles parented to the hero and aimed at the given
// target. The other firing kinds aim at the origin, and TornadoSpell alone leaves its orb alive.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Detonation,
    ::testing::Values(DetonationCase{"BlackHoleSpell", true, false, false, true, "Orb", {0.f, 0.f, 0.f}, true},
                      DetonationCase{"ElectricSpell", true, true, false, true, "Orb", {0.f, 0.f, 0.f}, true},
                      DetonationCase{"ExplodeSpell", true, false, true, false, "", {}, true},
                      DetonationCase{"IceBlastSpell", false, false, false, true, "Hero", kTargetAt, true},
                      DetonationCase{"NovaBombSpell", true, true, false, true, "Orb", {0.f, 0.f, 0.f}, true},
                      DetonationCase{"TornadoSpell", true, false, false, true, "Orb", {0.f, 0.f, 0.f}, false}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(SpellsTest, AnExplosionKillsWithForceAndRadiusAndPushesTheSurvivorsOnce) {
    bw::SpellCaster& orb = makeOrb("ExplodeSpell", nullptr, kOrbAt);  // damage 4, force 300, radius 3
    EnemyParts weak = makeEnemy("Weak", {.position = {1.f, 0.5f, 0.f}, .health = 3.f});
    EnemyParts strong = makeEnemy("Strong", {.position = {-2.f, 0.5f, 0.f}, .health = 10.f});
    // A second collider on the strong enemy's object: it is still hit once.
    strong.object->addComponent<eng::SphereCollider>()->center = {0.f, 1.2f, 0.f};
    // Only the strong enemy is listened to, so a second push on it would show as a second line.
    Journal pushes;
    strong.enemy->Pushed.add([&](glm::vec3 from) { pushes.push_back("pushed from " + Text(from)); });
    frames(1);

    orb.ActiveSpell->Explode(nullptr);
    // Checked without running a frame: the death, with the blast's centre, force and radius, is
    // reported inside Explode itself.
    EXPECT_EQ(journal, Journal({"Weak explosion (0, 0.5, 0) 300 3"}));
    EXPECT_LE(weak.enemy->Health(), 0.f);
    // One hit takes 10 to 6; counting the second collider as a hit of its own would leave 2.
    EXPECT_FLOAT_EQ(strong.enemy->Health(), 6.f);
    EXPECT_EQ(pushes, Journal({"pushed from (0, 0.5, 0)"}));
    EXPECT_EQ(errors(), 0);
}

// Two enemies as far from the orb on either side; one has a second collider on its object.
TEST_F(SpellsTest, ADetonationPushesAnEnemyOnceHoweverManyCollidersItHas) {
    bw::SpellCaster& orb = makeOrb("ElectricSpell", nullptr, kOrbAt);
    EnemyParts plain = makeEnemy("Plain", {.position = {2.f, 0.5f, 0.f}, .dynamic = true});
    EnemyParts doubled = makeEnemy("Doubled", {.position = {-2.f, 0.5f, 0.f}, .dynamic = true});
    // A second, small collider on the same object, so an overlap search can find this enemy twice.
    doubled.object->addComponent<eng::SphereCollider>()->radius = 0.3f;
    frames(1);
    orb.ActiveSpell->Explode(nullptr);
    frames(3);
    ASSERT_GT(plain.body->velocity().x, 1.f);
    // The enemies mirror each other across the orb, so their speeds must be equal and opposite. A
    // force applied once per collider would make the doubled one faster.
    EXPECT_NEAR(-doubled.body->velocity().x, plain.body->velocity().x, 1e-3f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(SpellsTest, TheEnemySearchSeesOnlyTheMaskedLayersAndSkipsWhatIsNoEnemy) {
    bw::SpellCaster& orb = makeOrb("ExplodeSpell", nullptr, kOrbAt);
    EnemyParts seen = makeEnemy("Seen", {.position = {1.f, 0.5f, 0.f}});
    // As near to the orb as the seen enemy, so only its layer can explain why it is spared.
    EnemyParts hidden = makeEnemy("Hidden", {.position = {-1.f, 0.5f, 0.f}, .layer = 0});
    makeBox("Crate", {0.f, 0.5f, 1.f}, {0.5f, 0.5f, 0.5f}, kEnemyLayer);  // on the enemy layer, no Enemy
    frames(1);

    orb.ActiveSpell->Explode(nullptr);
    EXPECT_FLOAT_EQ(seen.enemy->Health(), 6.f);
    EXPECT_FLOAT_EQ(hidden.enemy->Health(), 10.f) << "its layer is not in the mask";
    EXPECT_EQ(errors(), 0) << "the crate is skipped, not a fault";

    // -1 has every bit set. The second blast then takes the seen enemy from 6 to 2 and reaches the
    // hidden one for the first time, from 10 to 6.
    setField(*orb.ActiveSpell, "_targetMask", -1);  // every layer
    orb.ActiveSpell->Explode(nullptr);
    EXPECT_FLOAT_EQ(seen.enemy->Health(), 2.f);
    EXPECT_FLOAT_EQ(hidden.enemy->Health(), 6.f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(SpellsTest, TheIceBlastWithoutAHeroAboveItIsANullReferenceError) {
    // The orb is made without a parent, so the search up the hierarchy for a hero finds none.
    bw::SpellCaster& orb = makeOrb("IceBlastSpell", nullptr, kOrbAt);
    frames(1);
    EXPECT_THROW(orb.ActiveSpell->Explode(nullptr), eng::NullReferenceError);
    // The error comes before anything is fired.
    EXPECT_TRUE(shots().empty());
}

TEST_F(SpellsTest, TheEffectOfADetonationEndsByItself) {
    bw::SpellCaster& orb = makeOrb("ExplodeSpell", nullptr, kOrbAt);
    frames(1);
    orb.ActiveSpell->Explode(nullptr);
    ASSERT_EQ(roots("Burst").size(), 1u);
    eng::ObjectRef effect = roots("Burst").front();
    // Brackets the lifetime: still there 0.1 s before it runs out, gone 0.1 s after.
    runFor(bw::ActiveSpell::kExplodeEffectLifetime - 0.1f);
    EXPECT_TRUE(effect);
    runFor(0.2f);
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace spells_test

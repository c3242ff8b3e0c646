// The launcher (cooldown on the game clock, one use firing several projectiles) and the
// projectile base every kind builds on.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy.h"
#include "game/spells/spell.h"
#include "tests/game_spells_core/spells_fixture.h"

namespace spells_test {
namespace {

// A quarter is exact in binary floating point, so sums of it carry no rounding error and the tests
// can stand right on the cooldown boundary.
constexpr float kQuarter = 0.25f;  // a frame length that adds up to exact game times

// Eight frames reach 2 s, the first moment of use, and 32 more reach 10 s. A use there blocks
// until 12 s, the boundary itself counting as ready.
TEST_F(SpellsTest, TheCooldownRunsOnTheGameClockFromZeroAndFromEachUse) {
    bw::Spell spell(**tw, data("data/spells/shot.json"));  // cooldown 2
    EXPECT_FALSE(spell.CanUse()) << "the clock starts at 0";
    frames(7, kQuarter);
    EXPECT_FALSE(spell.CanUse()) << "1.75 s";
    frames(1, kQuarter);
    EXPECT_TRUE(spell.CanUse()) << "exactly 2 s";

    frames(32, kQuarter);
    // The times named below hold only if the clock stands at exactly 10 here.
    ASSERT_DOUBLE_EQ(now(), 10.0);
    spell.Use(nullptr, {0.f, 1.f, 0.f}, nullptr, true, false, {});
    EXPECT_FALSE(spell.CanUse()) << "all three projectiles stamp the same time";
    frames(7, kQuarter);
    EXPECT_FALSE(spell.CanUse()) << "11.75 s";
    frames(1, kQuarter);
    EXPECT_TRUE(spell.CanUse()) << "exactly 12 s";

    // Slowed time slows the cooldown: it counts scaled seconds.
    spell.Use(nullptr, {}, nullptr, true, false, {});
    (*tw)->time().setTimeScale(0.5f);
    // Used again at 12 s. Twelve frames at half speed add 1.5 s, short of the cooldown of 2; four
    // more add the missing 0.5 s, so it is ready at 14 s.
    frames(12, kQuarter);  // 3 s of real time, 1.5 s of game time
    EXPECT_FALSE(spell.CanUse());
    frames(4, kQuarter);
    EXPECT_TRUE(spell.CanUse());
}

// One use of a three-projectile launcher, with and without targets and parenting.
struct UseCase {
    const char* name;
    // True means the projectiles are told neither target nor target position, even though Use is
    // given both.
    bool isNonTarget;
    // Decides only where the projectiles hang in the scene: under the caster or among the roots.
    bool needParent;
    Journal beforeFirstFrame;  // what each projectile was told as it was made
};

class SpellUse : public SpellsTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(SpellUse, FiresEveryProjectileAtOnePointSetUpBeforeItsFirstFrame) {
    const UseCase& c = GetParam();
    EnemyParts target = makeEnemy("Target", {.position = {9.f, 0.f, 9.f}});
    eng::Object* caster = scene->createObject("Caster");
    // Away from the origin, so a firing point wrongly taken as local to the caster would end up
    // somewhere else.
    caster->transform().setPosition({-5.f, 0.f, 0.f});
    bw::Spell spell(**tw, data("data/spells/shot.json"));
    const glm::vec3 from{1.f, 2.f, 3.f};

    spell.Use(&caster->transform(), from, target.enemy, c.isNonTarget, c.needParent, {4.f, 5.f, 6.f});

    Journal told;
    // The calls are grouped by projectile: target, then position, three times over, all before a
    // frame has run.
    for (int i = 0; i < 3; ++i) told.insert(told.end(), c.beforeFirstFrame.begin(), c.beforeFirstFrame.end());
    EXPECT_EQ(shotLog, told);
    std::vector<eng::Object*> made;
    // Looks only where the projectiles belong, so one placed under the wrong parent is missing
    // from the count.
    const auto& madeUnder = c.needParent ? caster->children() : scene->roots();
    for (auto& child : madeUnder)
        if (child->name() == "Shot") made.push_back(child.get());
    ASSERT_EQ(made.size(), 3u);
    for (eng::Object* shot : made) {
        EXPECT_EQ(Text(shot->transform().position()), Text(from));
        // The absolute value is needed because q and -q are the same rotation. A copy that kept
        // the template's 90 degree turn would give about 0.71 here instead of 1.
        EXPECT_NEAR(std::abs(glm::dot(shot->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 1.f, 1e-5f)
            << "unrotated, whatever the template's rotation";
    }
    frames(1);
    // ParentTransform names the caster in the unparented cases too: it is handed over regardless
    // of needParent.
    for (int i = 0; i < 3; ++i) told.push_back("start parent=Caster speed=6 damage=7 at " + Text(from));
    EXPECT_EQ(shotLog, told);
    EXPECT_EQ(errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Spell, SpellUse,
    ::testing::Values(UseCase{"Targeted", false, false, {"target Target", "target position (4, 5, 6)"}},
                      UseCase{"NonTarget", true, false, {}},
                      UseCase{"TargetedAndParented", false, true, {"target Target", "target position (4, 5, 6)"}},
                      UseCase{"NonTargetParented", true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpellsTest, ALauncherWithNoProjectilesFiresNothingAndKeepsItsClock) {
    // Eight quarter frames reach the cooldown of 2 s, so the launcher is ready before the empty
    // use.
    frames(8, kQuarter);
    bw::Spell spell(**tw, data("data/spells/shot_none.json"));
    ASSERT_TRUE(spell.CanUse());
    spell.Use(nullptr, {}, nullptr, false, false, {});
    // The clock is stamped by firing a projectile, so a use that makes none does not start a
    // cooldown.
    EXPECT_TRUE(spell.CanUse());
    EXPECT_TRUE(shots().empty());
    EXPECT_TRUE(shotLog.empty());
}

TEST_F(SpellsTest, TheLauncherCopiesItsValuesOnceAtConstruction) {
    auto asset = data("data/spells/shot.json");
    bw::Spell spell(**tw, asset);
    // These edits come after construction: the launcher must go on with damage 7, three
    // projectiles and its old label.
    setAssetField(*asset, "_projectileDamage", 99);
    setAssetField(*asset, "_countProjectilies", 1);
    setAssetField(*asset, "_label", "Edited");

    EXPECT_EQ(spell.ProjectileDamage(), 7);
    EXPECT_EQ(spell.Label(), "Shot");
    EXPECT_EQ(spell.Level(), 1);
    EXPECT_FALSE(spell.FollowPlayer());
    spell.Use(nullptr, {}, nullptr, true, false, {});
    frames(1);
    EXPECT_EQ(shots().size(), 3u);
    for (auto* shot : shots()) EXPECT_EQ(shot->DamageGiven(), 7);

    // A launcher built now reads the edited asset, which shows that the edits did land and the
    // first launcher simply holds its own copy.
    bw::Spell later(**tw, asset);
    EXPECT_EQ(later.ProjectileDamage(), 99);
    EXPECT_EQ(later.CountProjectilies(), 1);
}

// The orbs' launchers fire as Spell; an ability's says Ability, and every projectile of a use
// carries it.
TEST_F(SpellsTest, EveryProjectileDealsItsBlowsAsItsLauncherSays) {
    // Built without a cause, to pin down the default.
    bw::Spell orbs(**tw, data("data/spells/shot.json"));
    bw::Spell ability(**tw, data("data/spells/shot.json"), bw::DamageCause::Ability);
    EXPECT_EQ(orbs.Cause(), bw::DamageCause::Spell);
    orbs.Use(nullptr, {}, nullptr, true, false, {});
    for (auto* shot : shots()) EXPECT_EQ(shot->Cause(), bw::DamageCause::Spell);
    // Clears the first three away, so the count and causes below belong to the ability's
    // projectiles alone.
    for (auto* shot : shots()) shot->object().destroy();
    frames(1);
    ability.Use(nullptr, {}, nullptr, true, false, {});
    ASSERT_EQ(shots().size(), 3u);
    for (auto* shot : shots()) EXPECT_EQ(shot->Cause(), bw::DamageCause::Ability);
}

// One asset has no template at all, the other a template without a projectile component.
// Construction succeeds for both; the error comes on use and must name the asset's path.
TEST_F(SpellsTest, ABrokenProjectileTemplateIsANullReferenceErrorAndNothingIsFired) {
    // Moves past the cooldown first; otherwise CanUse would be false anyway and could not show
    // that a failed use left the clock alone.
    frames(8, kQuarter);
    for (const char* path : {"data/spells/no_template.json", "data/spells/not_a_projectile.json"}) {
        SCOPED_TRACE(path);
        bw::Spell spell(**tw, data(path));
        try {
            spell.Use(nullptr, {}, nullptr, false, false, {});
            ADD_FAILURE() << "no error";
        } catch (const eng::NullReferenceError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_TRUE(spell.CanUse()) << "a use that fired nothing leaves the clock alone";
    }
    EXPECT_TRUE(roots("Shot").empty());
    EXPECT_TRUE(roots("Burst").empty());
    // Here the constructor itself throws, as there is no asset to copy values from.
    EXPECT_THROW(bw::Spell(**tw, nullptr), eng::NullReferenceError);
}

// The template starts with a dynamic body and a solid collider, and no frame is run, so both
// changes must happen while the projectile is being created.
TEST_F(SpellsTest, AProjectileIsAKinematicTriggerFromItsCreation) {
    bw::Spell spell(**tw, data("data/spells/shot.json"));
    spell.Use(nullptr, {}, nullptr, true, false, {});
    ASSERT_EQ(shots().size(), 3u);
    RecordingProjectile& shot = *shots().front();
    ASSERT_TRUE(shot.Collider);
    EXPECT_EQ(shot.Collider->object().name(), "Body") << "the first collider, found in the children";
    EXPECT_TRUE(shot.Collider->isTrigger);
    ASSERT_TRUE(shot.Rigidbody);
    EXPECT_TRUE(shot.Rigidbody->isKinematic);
}

TEST_F(SpellsTest, AProjectileFliesToItsTargetAndHitsIt) {
    EnemyParts target = makeEnemy("Target", {.position = {5.f, 1.f, 0.f}});
    bw::Spell spell(**tw, data("data/spells/flying_shot.json"));  // speed 6, damage 7
    spell.Use(nullptr, {-1.f, 1.f, 0.f}, target.enemy, false, false, target.object->transform().position());
    ASSERT_EQ(shots().size(), 1u);
    eng::ObjectRef shot = &shots().front()->object();

    // At speed 6 it covers 3.6 units in 0.6 s and is still in flight. The next 0.5 s would bring
    // it to 6.6, past the contact at 5.3.
    runFor(0.6f);  // 5.3 units to the capsule's surface take about 0.9 s
    EXPECT_TRUE(shot);
    EXPECT_FLOAT_EQ(target.enemy->Health(), 10.f);
    runFor(0.5f);
    EXPECT_FALSE(shot);
    // 10 health less one hit of 7; a second hit would have taken it below zero.
    EXPECT_FLOAT_EQ(target.enemy->Health(), 3.f);
    EXPECT_EQ(shotLog, Journal({"target Target", "target position (5, 1, 0)", "start parent=none speed=6 damage=7 at (-1, 1, 0)",
                                "hit Target"}));
    EXPECT_EQ(errors(), 0);
}

TEST_F(SpellsTest, ADisabledProjectileNoLongerHearsItsTargetDie) {
    EnemyParts target = makeEnemy("Target", {.position = {5.f, 0.f, 0.f}});
    bw::Spell spell(**tw, data("data/spells/shot.json"));
    spell.Use(nullptr, {}, target.enemy, false, false, {});
    ASSERT_EQ(shots().size(), 3u);
    // Two different ways of switching off: the whole object here, only the component on the next
    // line. Both must drop the subscription to the target. shots() still lists inactive objects,
    // so the indices do not shift.
    shots()[0]->object().setActive(false);
    shots()[1]->setEnabled(false);
    // Drops the target lines written during firing, leaving only what the death causes.
    shotLog.clear();

    target.enemy->Kill();
    EXPECT_EQ(shotLog, Journal({"target died"})) << "only the projectile still enabled";
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace spells_test

// The spell content the game ships: every orb template loads with its kind, data and visuals,
// and the plain explosion orb detonates on the ground and leaves nothing behind.
#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "engine/render/lights.h"
#include "engine/render/particle_system.h"
#include "game/player/player.h"
#include "game/spells/active_spell.h"
#include "game/spells/spell_caster.h"
#include "tests/support/test_world.h"

namespace {

// Each name completes the path templates/spells/<name>_orb.json, so "tornado" loads
// templates/spells/tornado_orb.json. The same names become test name suffixes in the parameterised
// suite below, so they must stay unique and use only letters, digits and underscores. The counts
// in the first test must change along with this list.
const char* const kOrbs[] = {"black_hole", "tornado", "electric", "ice_blast", "nova_bomb", "explosion"};

class ShippedSpells : public ::testing::Test {
protected:
    ShippedSpells() { tw.scene(); }
    // Loads the template and places an unrotated copy at the given point: glm's quaternion
    // constructor takes w first, so (1, 0, 0, 0) is the identity. The template stays held in t
    // while its root is being copied.
    eng::Object& spawn(const std::string& path, glm::vec3 at) {
        auto t = tw->content().loadTemplate(path);
        return *tw->activeScene()->instantiate(*t->root, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    testing_support::TestWorld tw;  // the game's own content folder
};

TEST_F(ShippedSpells, EveryOrbIsAKindOfItsOwnThatGlowsAndTrails) {
    // Pointers are collected, not contents, so two orbs sharing one SpellData asset would leave
    // fewer than six entries. The labels are compared as text, which also catches separate assets
    // that carry the same label.
    std::set<const bw::SpellData*> kinds;
    std::set<std::string> labels;
    for (const char* orb : kOrbs) {
        SCOPED_TRACE(orb);
        eng::Object& o = spawn(std::string("templates/spells/") + orb + "_orb.json", {0.f, 1.f, 0.f});
        auto* caster = o.getComponent<bw::SpellCaster>();
        // These three checks abort the test instead of just failing, because the lines after them
        // dereference the caster, its spell data and its collider.
        ASSERT_NE(caster, nullptr);
        ASSERT_TRUE(caster->ActiveSpell);
        ASSERT_TRUE(caster->SpeelData());
        kinds.insert(caster->SpeelData().get());
        labels.insert(caster->SpeelData()->Label());
        EXPECT_NE(o.getComponentInChildren<eng::PointLight>(), nullptr);
        EXPECT_NE(o.getComponentInChildren<eng::ParticleSystem>(), nullptr);
        EXPECT_TRUE(caster->Collider->isTrigger);
    }
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_EQ(labels.size(), 6u);
    // All six orbs are still in the scene here, so these frames run them side by side before the
    // error count is read.
    tw.frames(10);
    EXPECT_EQ(tw->errorCount(), 0);
}

TEST_F(ShippedSpells, ThePlainExplosionOrbDetonatesOnTheGroundAndLeavesNothingBehind) {
    eng::Object* ground = tw->activeScene()->createObject("Ground");
    ground->transform().setPosition({0.f, -0.5f, 0.f});
    // One unit high and centred at y = -0.5, so the top of the ground lies at y = 0.
    ground->addComponent<eng::BoxCollider>()->size = {40.f, 1.f, 40.f};
    eng::ObjectRef orb = &spawn("templates/spells/explosion_orb.json", {0.f, 1.2f, 0.f});
    eng::Object* mark = tw->activeScene()->createObject("Mark");
    mark->transform().setPosition({4.f, 0.f, 0.f});
    tw.frames(1);
    orb->getComponent<bw::SpellCaster>()->Throw(&mark->transform());

    // Stops as soon as the orb is destroyed; 180 frames is only the limit for an orb that never
    // comes down.
    for (int i = 0; i < 180 && orb; ++i) tw.frames(1);
    ASSERT_FALSE(orb) << "it came down";
    tw.frames(2);
    eng::Object* effect = tw->activeScene()->find("Explosion");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->transform().position().x, 4.f, 0.6f);
    EXPECT_GT(effect->getComponent<eng::ParticleSystem>()->particleCount(), 0u);
    // Held as a reference, which turns false once the object is destroyed, so the check below
    // never touches a dead pointer.
    eng::ObjectRef spent = effect;
    // Two frames have already passed since the orb ended, so a full lifetime at 60 frames a second
    // takes the effect past its end.
    tw.frames(static_cast<int>(bw::ActiveSpell::kExplodeEffectLifetime * 60.f));
    EXPECT_FALSE(spent);
    EXPECT_EQ(tw->errorCount(), 0);
}

// Each orb, thrown from the hero's hand, detonates where it lands; whatever it leaves behind
// (effect, projectiles) ends by itself.
class ShippedOrbThrow : public ShippedSpells, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedOrbThrow, DetonatesWhereItLandsAndEverythingItLeavesEnds) {
    eng::Scene& scene = *tw->activeScene();
    eng::Object* ground = scene.createObject("Ground");
    ground->transform().setPosition({0.f, -0.5f, 0.f});
    ground->addComponent<eng::BoxCollider>()->size = {60.f, 1.f, 60.f};
    eng::Object* hero = scene.createObject("Hero");
    // The hero stays inactive until its stats, orbit and hand are in place, so the Player never
    // runs half set up.
    hero->setActive(false);
    hero->addComponent<bw::Player>();
    {
        eng::LoadContext c;
        c.file = "test";
        c.content = &tw->content();
        const eng::TypeInfo* type = hero->getComponent<bw::Player>()->typeInfo();
        // The stats reference is filled through reflection, the way a scene file would do it: the
        // field's loader gets the path as its JSON value and resolves it through the content in
        // the context.
        type->field("_statsBundleData")->load(type->fromComponent(hero->getComponent<bw::Player>()),
                                                "data/stats/hero_stats.json", c);
    }
    eng::Object* orbit = scene.createObject("Orbit", hero);
    orbit->transform().setLocalPosition({0.f, 1.5f, 0.f});
    eng::Object* hand = scene.createObject("Hand", hero);
    hand->transform().setLocalPosition({0.4f, 1.2f, 0.3f});
    hero->setActive(true);
    eng::Object* mark = scene.createObject("Mark");
    mark->transform().setPosition({0.f, 0.f, 6.f});
    auto t = tw->content().loadTemplate(std::string("templates/spells/") + GetParam() + "_orb.json");
    eng::Object* orbObject = scene.instantiate(*t->root, orbit);
    orbObject->transform().setLocalPosition({0.6f, 0.f, 0.f});
    eng::ObjectRef orb = orbObject;
    orbObject->getComponent<bw::SpellCaster>()->Init(&orbit->transform());
    tw.frames(30);
    // Counted while the orb still hangs under Orbit, so it is not among the roots. Any surplus
    // after the orb is gone therefore comes from its detonation.
    const size_t before = scene.roots().size();

    orb->getComponent<bw::SpellCaster>()->CastInHand(&hand->transform());
    tw.frames(30);
    orb->getComponent<bw::SpellCaster>()->Throw(&mark->transform());
    for (int i = 0; i < 180 && orb; ++i) tw.frames(1);
    EXPECT_FALSE(orb) << "it came down";
    EXPECT_GT(scene.roots().size(), before) << "the detonation left something";
    // 1200 frames, or 20 s at 60 frames a second, to outlast the effects and projectiles of the
    // longest lived kind.
    tw.frames(60 * 20);
    EXPECT_EQ(scene.roots().size(), before) << "all of it ended by itself";
    EXPECT_EQ(tw->errorCount(), 0);
    // Any line in the log fails the test and is printed as the reason.
    for (auto& line : tw.logLines()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedOrbThrow, ::testing::ValuesIn(kOrbs),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

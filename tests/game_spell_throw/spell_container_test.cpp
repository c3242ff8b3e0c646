// The pick-up: collected once, it shrinks and fades away while its orb grows on the hero's
// orbit; disabling it finishes only its own animation.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/lights.h"
#include "engine/tween/tween_kinds.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_container.h"
#include "game/spells/spell_holder.h"
#include "tests/game_spell_throw/throw_fixture.h"

namespace throw_test {
namespace {

using PickUpTest = ThrowTest;

TEST_F(PickUpTest, StandingOnAPickUpYieldsOneOrbThatGrowsOnTheOrbitWhileThePickUpShrinksAway) {
    makeHero();
    bw::SpellContainer& pickup = makePickup("tornado", {0.f, 0.f, 0.f});
    // This reference turns false once the object is destroyed. The plain `pickup` reference would
    // dangle by then, so the end of the test asks only this one.
    eng::ObjectRef pickupObject = &pickup.object();
    eng::PointLight* light = pickup.object().getComponentInChildren<eng::PointLight>();
    ASSERT_NE(light, nullptr);
    const float startIntensity = light->intensity();
    std::vector<bw::SpellContainer*> picked;
    pickup.Picked.add([&](bw::SpellContainer* c) { picked.push_back(c); });
    int countChanges = 0;
    holder->SpellsCountChanged.add([&] { ++countChanges; });

    steps(5);  // standing on it: every step reports it, the first one collects it
    EXPECT_EQ(picked, std::vector<bw::SpellContainer*>{&pickup});
    EXPECT_EQ(countChanges, 1);
    ASSERT_EQ(holder->SpellsCount(), 1);
    ASSERT_EQ(orbsOnOrbit().size(), 1u);
    bw::SpellCaster* orb = orbsOnOrbit()[0];
    EXPECT_EQ(orb->SpeelData().get(), kind("tornado"));
    eng::Object* item = nullptr;
    // The item handed out is the orb's own object, so the pick-up and the orbit agree on what was
    // produced.
    ASSERT_TRUE(pickup.TryGetPickedItem(item));
    EXPECT_EQ(item, &orb->object());
    // With its collider off, the pick-up is no longer touched while it is still shrinking under
    // the hero.
    EXPECT_FALSE(pickup.object().getComponent<eng::Collider>()->enabled());

    // Half way through the pick-up time everything is on its way.
    runFor(0.2f);
    ASSERT_TRUE(pickupObject);
    const float orbScale = orb->transform().localScale().x;
    const float pickupScale = pickup.transform().localScale().x;
    // The bounds are wide on purpose: they only show that each animation has started and not
    // finished, whatever easing it uses.
    EXPECT_GT(orbScale, 0.05f);
    EXPECT_LT(orbScale, 0.95f);
    EXPECT_GT(pickupScale, 0.05f);
    EXPECT_LT(pickupScale, 0.95f);
    EXPECT_LT(light->intensity(), startIntensity * 0.95f);
    EXPECT_GT(light->intensity(), 0.f);

    runFor(0.4f);
    EXPECT_FALSE(pickupObject) << "destroyed after its pick-up time";
    // The orb outlives the pick-up that made it and must reach exactly full size, with nothing
    // left over from the interrupted growth.
    EXPECT_EQ(orb->transform().localScale(), glm::vec3(1.f));
    EXPECT_EQ(holder->SpellsCount(), 1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(PickUpTest, TheOrbCirclesTheCentreItWasPickedUpTo) {
    makeHero({3.f, 0.f, -2.f});
    collect({"electric"});
    bw::SpellCaster* orb = orbsOnOrbit().at(0);
    // Offset on the orbit so the circling shows.
    const glm::vec3 centre = orbit->transform().position();
    // One unit above the centre, at a right angle to its forward axis. The distance of 1 is what
    // the circling has to keep below.
    orb->transform().setPosition(centre + glm::vec3(0.f, 1.f, 0.f));
    const glm::vec3 before = orb->transform().position();
    runFor(0.3f);
    const glm::vec3 after = orb->transform().position();
    // The orb has to move, yet keep its distance from the centre and stay in the plane across the
    // forward axis. The three checks together describe a circle and rule out a drift or a spiral.
    EXPECT_GT(glm::distance(before, after), 0.1f);
    EXPECT_NEAR(glm::distance(after, centre), 1.f, 1e-3f);
    EXPECT_NEAR(glm::dot(after - centre, orbit->transform().forward()), 0.f, 1e-3f);
}

TEST_F(PickUpTest, APickUpIsCollectedOnlyOnce) {
    makeHero();
    // Ten units from the hero, so no physics contact can collect it before the direct calls below.
    bw::SpellContainer& pickup = makePickup("explosion", {10.f, 0.f, 0.f});
    int picked = 0;
    pickup.Picked.add([&](bw::SpellContainer*) { ++picked; });
    // PickUp is called directly and not through the holder, so an orb appears on the orbit without
    // being entered in the inventory. That is why the count below stays 0 while one orb circles.
    pickup.PickUp(*orbit);
    pickup.PickUp(*orbit);
    EXPECT_TRUE(pickup.IsPicked());
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(orbsOnOrbit().size(), 1u);

    // The hero walking onto it afterwards gets nothing from it.
    hero->transform().setPosition({10.f, 0.f, 0.f});
    steps(3);
    EXPECT_EQ(holder->SpellsCount(), 0);
    EXPECT_EQ(orbsOnOrbit().size(), 1u);
    EXPECT_EQ(errors(), 0);
}

// Disabling a pick-up mid-way ends its own shrink, fade and orb growth at once and leaves every
// other tween of the game running.
TEST_F(PickUpTest, DisablingAPickUpCompletesOnlyItsOwnTweens) {
    makeHero();
    eng::Object* mover = scene->createObject("Mover");
    // Two tweens on unrelated objects, one moving and one scaling, each 2 s long. Only about 0.12
    // s passes before the pick-up is disabled, so neither can have ended by itself.
    eng::Tween unrelated = eng::tween::moveTo(*mover, {10.f, 0.f, 0.f}, 2.f);
    eng::Object* spinner = scene->createObject("Spinner");
    eng::Tween unrelatedScale = eng::tween::scaleTo(*spinner, 3.f, 2.f);

    bw::SpellContainer& pickup = makePickup("ice_blast", {0.f, 0.f, 0.f});
    eng::PointLight* light = pickup.object().getComponentInChildren<eng::PointLight>();
    steps(1);
    ASSERT_EQ(orbsOnOrbit().size(), 1u);
    bw::SpellCaster* orb = orbsOnOrbit()[0];
    runFor(0.1f);
    // The orb must still be growing here, otherwise the jump to full size below would prove
    // nothing.
    ASSERT_LT(orb->transform().localScale().x, 0.9f);

    pickup.setEnabled(false);
    // Completing means jumping to the end values within the call: the orb at 1, the pick-up at 0
    // and the light at 0. No frame runs in between.
    EXPECT_EQ(orb->transform().localScale(), glm::vec3(1.f));
    EXPECT_EQ(pickup.transform().localScale(), glm::vec3(0.f));
    EXPECT_EQ(light->intensity(), 0.f);

    EXPECT_TRUE(unrelated.isRunning());
    EXPECT_TRUE(unrelatedScale.isRunning());
    const float x = mover->transform().position().x;
    EXPECT_GT(x, 0.f);
    // A mover that was completed along with the others would already stand at 10, so staying below
    // 9 shows it was left alone.
    EXPECT_LT(x, 9.f);
    runFor(0.5f);
    EXPECT_GT(mover->transform().position().x, x) << "the other tween goes on";
    EXPECT_EQ(errors(), 0);
}

TEST_F(PickUpTest, ABarePickUpGetsATriggerAndNeedsNoLight) {
    makeHero();
    eng::Object* o = scene->createObject("Bare");
    o->setActive(false);
    auto* sphere = o->addComponent<eng::SphereCollider>();
    // The collider starts out solid, so the check after activation shows that the pick-up itself
    // turned it into a trigger.
    sphere->isTrigger = false;
    auto* pickup = o->addComponent<bw::SpellContainer>();
    // Written while the object is inactive, so the template is known before the component starts.
    setField(*pickup, "_spellTemplate", "templates/spells/nova_bomb_orb.json");
    o->setActive(true);
    EXPECT_TRUE(sphere->isTrigger);

    steps(1);
    ASSERT_TRUE(pickup->IsPicked());
    ASSERT_EQ(holder->SpellsCount(), 1);
    EXPECT_EQ(orbsOnOrbit().at(0)->SpeelData().get(), kind("nova_bomb"));
    runFor(0.6f);
    // No child light exists here, so the growth of the orb has to finish without anything to fade.
    EXPECT_EQ(orbsOnOrbit().at(0)->transform().localScale(), glm::vec3(1.f));
    EXPECT_EQ(errors(), 0);
}

TEST_F(PickUpTest, APickUpWithoutAColliderIsAConfigurationError) {
    eng::Object* o = scene->createObject("Broken");
    o->setActive(false);
    o->addComponent<bw::SpellContainer>();
    o->setActive(true);
    // Activation logs the error at once, without a frame, and exactly one although the template is
    // not set either.
    EXPECT_EQ(errors(), 1);
    bool named = false;
    for (const auto& line : tw->logLines())
        named = named || (line.find("Broken") != std::string::npos && line.find("collider") != std::string::npos);
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace throw_test

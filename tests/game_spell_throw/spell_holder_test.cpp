// The hero's inventory: capacity, kinds in order, taking out the oldest of a kind, and copies
// put back by the duplicator.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/spells/ipickable.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_container.h"
#include "game/spells/spell_holder.h"
#include "tests/game_spell_throw/throw_fixture.h"

namespace throw_test {
namespace {

using HolderTest = ThrowTest;

// Something collectable that yields a plain object with no orb on it.
class PlainPickable : public eng::Component, public bw::IPickable {
public:
    // Counts the ask before making anything, so pickUps tells how often the holder tried even
    // though nothing is ever collected. The object made has no SpellCaster on it.
    void PickUp(eng::Object& parent) override {
        ++pickUps;
        item = scene().createObject("Plain", &parent);
    }
    // Reports false until PickUp has made the object; after that it hands out a real object, which
    // is what separates "nothing picked" from "picked, but no orb".
    bool TryGetPickedItem(eng::Object*& out) const override {
        out = item.get();
        return out != nullptr;
    }
    int pickUps = 0;
    eng::ObjectRef item;
};

// Four pick-ups lie on the hero's own spot, one more than the capacity of 3, so the fourth has to
// be refused while the hero touches it.
TEST_F(HolderTest, AFullInventoryLeavesAPickUpUntilRoomIsMadeThenTakesItInTheNextStep) {
    makeHero();
    int countChanges = 0;
    holder->SpellsCountChanged.add([&] { ++countChanges; });
    for (const char* k : {"explosion", "electric", "tornado", "black_hole"}) makePickup(k, {0.f, 0.f, 0.f});
    steps(1);
    EXPECT_EQ(holder->MaxSpells(), 3);
    EXPECT_EQ(holder->SpellsDatas(), kinds({"explosion", "electric", "tornado"}));
    // One change for each orb taken in; the refused fourth raises none.
    EXPECT_EQ(countChanges, 3);

    // 30 steps of 0.02 s are 0.6 s of contact, long enough to show that a refused pick-up stays
    // unpicked and keeps its collider enabled.
    steps(30);  // still standing on it
    eng::Object* fourth = scene->find("BlackHolePickup");
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(fourth->getComponent<bw::SpellContainer>()->IsPicked());
    EXPECT_TRUE(fourth->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(holder->SpellsCount(), 3);

    // Capacity goes from 3 to 4 while the hero stands still. No new contact begins here, so the
    // holder has to ask a volume it is already inside again.
    holder->ExpandSpellsCount(1);
    steps(1);
    EXPECT_TRUE(fourth->getComponent<bw::SpellContainer>()->IsPicked());
    EXPECT_EQ(holder->SpellsDatas(), kinds({"explosion", "electric", "tornado", "black_hole"}));
    EXPECT_EQ(countChanges, 4);
    EXPECT_EQ(errors(), 0);
}

// Two explosions surround an electric orb, so the result shows which of two equal kinds is taken
// and that the order of the rest is kept.
TEST_F(HolderTest, TakingASpellOutTakesTheOldestOfThatKindOnly) {
    makeHero();
    collect({"explosion", "electric", "explosion"});
    // Orbs come in the order collected: held[0] is the older explosion, held[2] the newer one.
    const std::vector<bw::SpellCaster*> held = orbsOnOrbit();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(holder->SpellsDatas(), kinds({"explosion", "electric", "explosion"}));
    EXPECT_TRUE(holder->ContainsSpell());

    std::vector<bw::SpellCaster*> pickedOut;
    holder->SpellPicked.add([&](bw::SpellCaster* orb) { pickedOut.push_back(orb); });
    // Subscribed after collecting, so the three pick-ups are not counted; the final zero speaks
    // only for taking out.
    int countChanges = 0;
    holder->SpellsCountChanged.add([&] { ++countChanges; });

    bw::SpellCaster* orb = nullptr;
    ASSERT_TRUE(holder->TryGetSpell(kind("explosion"), orb));
    EXPECT_EQ(orb, held[0]);
    EXPECT_EQ(pickedOut, std::vector<bw::SpellCaster*>{held[0]});
    EXPECT_EQ(holder->SpellsDatas(), kinds({"electric", "explosion"}));
    EXPECT_EQ(orb->object().parent(), orbit) << "the caller casts it; the inventory leaves it be";

    // A kind not held (and no kind at all) changes nothing.
    for (const bw::SpellData* missing : {kind("tornado"), static_cast<const bw::SpellData*>(nullptr)}) {
        // Starts from a real orb, so the null check below proves that a failed call clears the out
        // parameter instead of leaving it as it was.
        orb = held[1];
        EXPECT_FALSE(holder->TryGetSpell(missing, orb));
        EXPECT_EQ(orb, nullptr);
    }
    EXPECT_EQ(holder->SpellsDatas(), kinds({"electric", "explosion"}));
    EXPECT_EQ(pickedOut.size(), 1u);
    // Taking an orb out is announced through SpellPicked alone; SpellsCountChanged stays silent
    // although the count fell from 3 to 2.
    EXPECT_EQ(countChanges, 0);
}

TEST_F(HolderTest, DestroyedOrbsDropOutOfTheInventory) {
    makeHero();
    collect({"explosion", "electric"});
    // The orb is destroyed behind the holder's back, without TryGetSpell. The step afterwards lets
    // the destruction take effect before the inventory is read.
    orbsOnOrbit()[0]->object().destroy();
    steps(1);
    EXPECT_EQ(holder->SpellsDatas(), kinds({"electric"}));
    // Index 0 is now the electric orb, since the explosion has left the orbit.
    orbsOnOrbit()[0]->object().destroy();
    steps(1);
    EXPECT_FALSE(holder->ContainsSpell());
    bw::SpellCaster* orb = nullptr;
    EXPECT_FALSE(holder->TryGetSpell(kind("electric"), orb));
    EXPECT_EQ(errors(), 0);
}

// The duplicator's way: on SpellPicked, a copy of the orb taken out goes back on the orbit.
TEST_F(HolderTest, ReturnedCopiesGoBackOnTheOrbitBeyondTheCapacity) {
    makeHero();
    collect({"tornado", "electric", "explosion"});
    // The handler calls back into the holder while TryGetSpell is still running, so the holder
    // must cope with its list growing during that event.
    holder->SpellPicked.add([&](bw::SpellCaster* orb) { holder->ReturnSpell(*orb); });
    int countChanges = 0;
    holder->SpellsCountChanged.add([&] { ++countChanges; });

    bw::SpellCaster* taken = nullptr;
    ASSERT_TRUE(holder->TryGetSpell(kind("electric"), taken));
    // Taking out electric leaves tornado, explosion; the handler appends its electric copy, and
    // this call appends a copy of the first orb, tornado. That makes four orbs against a capacity
    // of three.
    holder->ReturnSpell(*orbsOnOrbit()[0]);
    EXPECT_EQ(holder->SpellsCount(), 4);
    EXPECT_GT(holder->SpellsCount(), holder->MaxSpells());
    EXPECT_EQ(holder->SpellsDatas(), kinds({"tornado", "explosion", "electric", "tornado"}));
    EXPECT_EQ(countChanges, 0);

    // The copy is an orb of its own, circling the same centre.
    const std::vector<bw::SpellCaster*> onOrbit = orbsOnOrbit();
    EXPECT_EQ(onOrbit.size(), 5u) << "three held, the one taken out (not cast yet) and two copies";
    bw::SpellCaster* copy = onOrbit.back();
    EXPECT_NE(copy, taken);
    // Puts the copy at a known distance of 1 from the centre. It must move along the circle yet
    // keep that distance, which it can do only if its mover was wired to the same orbit.
    copy->transform().setPosition(orbit->transform().position() + glm::vec3(0.f, 1.f, 0.f));
    const glm::vec3 before = copy->transform().position();
    runFor(0.3f);
    EXPECT_GT(glm::distance(before, copy->transform().position()), 0.1f);
    EXPECT_NEAR(glm::distance(copy->transform().position(), orbit->transform().position()), 1.f, 1e-3f);

    // Full, so walking over a pick-up leaves it.
    bw::SpellContainer& pickup = makePickup("black_hole", {0.f, 0.f, 0.f});
    // With four held and room for three, the holder is over capacity rather than exactly full, and
    // must still refuse.
    steps(2);
    EXPECT_FALSE(pickup.IsPicked());
    EXPECT_EQ(errors(), 0);
}

TEST_F(HolderTest, WhatYieldsNoOrbIsNotCollected) {
    // Two ways to yield no orb: a trigger with nothing to pick up on it, and one whose item is a
    // plain object.
    makeHero();
    eng::Object* plainTrigger = scene->createObject("PlainTrigger");
    plainTrigger->addComponent<eng::SphereCollider>()->isTrigger = true;
    eng::Object* plain = scene->createObject("PlainPickUp");
    plain->addComponent<eng::SphereCollider>()->isTrigger = true;
    auto* pickable = plain->addComponent<PlainPickable>();
    steps(3);
    // A lower bound, because the holder may ask again in later steps while contact lasts.
    EXPECT_GE(pickable->pickUps, 1) << "it was touched and asked";
    EXPECT_FALSE(holder->ContainsSpell());
    EXPECT_EQ(errors(), 0);
}

// What was learned of a volume the hero stands in does not outlive a pick-up joining it.
TEST_F(HolderTest, AVolumeThatBecomesAPickUpWhileTheHeroIsInsideIsAskedInTheNextStep) {
    makeHero();
    eng::Object* volume = scene->createObject("Volume");
    volume->addComponent<eng::SphereCollider>()->isTrigger = true;
    steps(3);
    // Three steps of contact have passed with nothing to collect, so a remembered "no pick-up
    // here" would leave the new component unasked.
    auto* pickable = volume->addComponent<PlainPickable>();
    steps(1);
    EXPECT_GE(pickable->pickUps, 1);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace throw_test

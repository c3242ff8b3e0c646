// The throw from the inventory to the release: the chooser's offer, the orb to the hand, the
// throw clip's events, and the remaining orbs spread round the hero.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "game/spells/throw.h"
#include "tests/game_spell_throw/throw_fixture.h"

namespace throw_test {
namespace {

using ThrowerTest = ThrowTest;

// Gives null a printable name, so the journal can also record an orb that has no parent.
std::string nameOf(const eng::Object* o) { return o ? o->name() : "none"; }

// Runs the whole chain with the real clip: offer, choice, flight to the hand, release, landing.
// The journal collects entries from four events, so one comparison checks their order as well as
// their number.
TEST_F(ThrowerTest, AChosenOrbGoesToTheHandAndTheThrowClipReleasesItAtTheTarget) {
    eng::Object* ground = scene->createObject("Ground");
    ground->setLayer(14);
    // A slab 1 unit high centred at -0.5 has its top at y = 0, level with the hero's feet and the
    // target.
    ground->transform().setPosition({0.f, -0.5f, 0.f});
    ground->addComponent<eng::BoxCollider>()->size = {40.f, 1.f, 40.f};
    eng::Object* target = scene->createObject("Target");
    target->transform().setPosition({0.f, 0.f, 6.f});
    makeHero();
    collect({"electric", "explosion", "tornado"});

    std::vector<std::string> journal;
    std::vector<const bw::SpellData*> offered;
    thrower->ThrowBegined.add([&](std::vector<const bw::SpellData*> datas) {
        offered = datas;
        journal.push_back("offered");
    });
    relay->ThrowStarted.add([&] { journal.push_back("started"); });
    eng::Ref<bw::SpellCaster> thrown;
    thrower->SpellThrown.add([&](bw::SpellCaster* orb) {
        thrown = orb;
        // The parent is read during the event, which shows that the orb is still attached to the
        // hand when SpellThrown is raised.
        journal.push_back("released from " + nameOf(orb->object().parent()));
    });
    relay->ThrowEnded.add([&] { journal.push_back("ended"); });

    EXPECT_TRUE(thrower->IsReady());
    thrower->TryThrow(target);
    EXPECT_EQ(offered, kinds({"electric", "explosion", "tornado"}));

    // Looked up before the choice, because the chosen orb leaves the orbit in the very next call.
    bw::SpellCaster* chosen = orbsOnOrbit().at(1);
    thrower->SetSpellDataForThrow(kind("explosion"));
    EXPECT_EQ(thrower->CurrentSpell(), chosen);
    EXPECT_EQ(holder->SpellsDatas(), kinds({"electric", "tornado"}));
    EXPECT_EQ(chosen->object().parent(), nullptr) << "left the orbit for the hand";

    // Waits for the clip to finish, with a limit of 120 frames so that a missing event fails the
    // comparison below instead of hanging. The offer has already filled the journal, so back() has
    // an entry to read.
    for (int i = 0; i < 120 && journal.back() != "ended"; ++i) frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"offered", "started", "released from Hand", "ended"}));
    ASSERT_EQ(thrown.get(), chosen);
    EXPECT_EQ(thrower->CurrentSpell(), nullptr);
    EXPECT_EQ(chosen->TargetTransform.get(), target);
    // The orb is kinematic while held; from the release on, physics moves it.
    EXPECT_FALSE(chosen->Rigidbody->isKinematic);

    // Taken while the orb still exists, since `chosen` must not be used once the orb has been
    // destroyed. The reference turning false is also what ends the wait.
    eng::ObjectRef orb = &chosen->object();
    for (int i = 0; i < 240 && orb; ++i) frames(1);
    ASSERT_FALSE(orb) << "it came down";
    eng::Object* blast = scene->find("Explosion");
    ASSERT_NE(blast, nullptr);
    // Height is left out of the measure, so only the aim across the ground counts.
    EXPECT_LT(eng::horizontalDistance(blast->transform().position(), target->transform().position()), 1.f);
    EXPECT_EQ(holder->SpellsCount(), 2);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ThrowerTest, AThrowAtATargetThatWentAwayGoesAtNothing) {
    makeHero();
    collect({"explosion"});
    eng::Object* target = scene->createObject("Target");
    target->transform().setPosition({0.f, 0.f, 6.f});
    thrower->TryThrow(target);
    thrower->SetSpellDataForThrow(kind("explosion"));
    bw::SpellCaster* orb = thrower->CurrentSpell();
    ASSERT_NE(orb, nullptr);
    // The target goes away between the choice and the release, when the thrower has already been
    // told about it.
    target->destroy();
    frames(1);

    // Calls the relay directly in place of the clip's event, so the release comes at a known
    // moment.
    relay->ReadyThrow();
    EXPECT_EQ(thrower->CurrentSpell(), nullptr);
    EXPECT_FALSE(orb->Rigidbody->isKinematic);
    EXPECT_EQ(orb->TargetTransform.get(), nullptr);
    steps(3);
    // A lost target does not hold the orb back: it is let go and gets moving, only without
    // anything to aim at.
    EXPECT_GT(glm::length(orb->Rigidbody->velocity()), 0.1f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ThrowerTest, NothingIsOfferedOrTakenWhenTheKindIsNotHeld) {
    makeHero();
    int offers = 0;
    thrower->ThrowBegined.add([&](std::vector<const bw::SpellData*>) { ++offers; });
    eng::Object* target = scene->createObject("Target");

    EXPECT_FALSE(thrower->IsReady());
    thrower->TryThrow(target);
    EXPECT_EQ(offers, 0) << "an empty inventory offers nothing";

    collect({"electric", "tornado"});
    int picked = 0;
    holder->SpellPicked.add([&](bw::SpellCaster*) { ++picked; });
    // A kind that is not in the inventory has to be refused before anything changes: no orb
    // leaves, no SpellPicked is raised and the animator gets no trigger, so the clip cannot start
    // with an empty hand.
    thrower->SetSpellDataForThrow(kind("explosion"));
    EXPECT_EQ(thrower->CurrentSpell(), nullptr);
    EXPECT_EQ(picked, 0);
    EXPECT_FALSE(animator->isTriggerSet("Throw"));
    EXPECT_EQ(holder->SpellsDatas(), kinds({"electric", "tornado"}));
    EXPECT_EQ(orbsOnOrbit().size(), 2u);
    EXPECT_EQ(errors(), 0);
}

// ThrowReady of the clip with no orb to let go of.
enum class NoOrb { NoneChosen, DestroyedInHand, ThrowerDisabled };

// Shared by the printer and the test names below, so a failure shows the case in words and not as
// a number.
const char* nameOf(NoOrb c) {
    switch (c) {
        case NoOrb::NoneChosen: return "NoneChosen";
        case NoOrb::DestroyedInHand: return "DestroyedInHand";
        case NoOrb::ThrowerDisabled: return "ThrowerDisabled";
    }
    // Reached only by a value outside the enumeration; it also gives the function a result on
    // every path.
    return "?";
}
void PrintTo(NoOrb c, std::ostream* os) { *os << nameOf(c); }

class ThrowReadyWithoutOrb : public ThrowTest, public ::testing::WithParamInterface<NoOrb> {};

TEST_P(ThrowReadyWithoutOrb, ReleasesNothing) {
    makeHero();
    collect({"electric", "tornado"});
    int released = 0;
    thrower->SpellThrown.add([&](bw::SpellCaster*) { ++released; });
    eng::Object* target = scene->createObject("Target");
    thrower->TryThrow(target);
    // Stays null when nothing is chosen, and after a destruction it points to an orb that is gone.
    // It is therefore dereferenced further down only in the disabled case.
    bw::SpellCaster* inHand = nullptr;
    if (GetParam() != NoOrb::NoneChosen) {
        thrower->SetSpellDataForThrow(kind("tornado"));
        inHand = thrower->CurrentSpell();
        ASSERT_NE(inHand, nullptr);
    }
    if (GetParam() == NoOrb::DestroyedInHand) inHand->object().destroy();
    if (GetParam() == NoOrb::ThrowerDisabled) thrower->setEnabled(false);
    // One frame lets the destruction take effect before the release is asked for.
    frames(1);

    relay->ReadyThrow();
    EXPECT_EQ(released, 0);
    if (GetParam() == NoOrb::ThrowerDisabled) {
        // A disabled thrower ignores the relay but does not drop its orb: the same one remains
        // current.
        EXPECT_EQ(thrower->CurrentSpell(), inHand);
        EXPECT_TRUE(inHand->Rigidbody->isKinematic) << "still in the hand";
    }
    for (bw::SpellCaster* held : orbsOnOrbit()) EXPECT_TRUE(held->Rigidbody->isKinematic);
    // The chosen orb left the inventory when it was chosen, so it is not put back when the release
    // comes to nothing. Only the case without a choice still holds both.
    EXPECT_EQ(holder->SpellsDatas(),
              GetParam() == NoOrb::NoneChosen ? kinds({"electric", "tornado"}) : kinds({"electric"}));
    EXPECT_EQ(errors(), 0);
}

// The generated suffixes have to be unique and made of plain letters, which the enumerator names
// are.
INSTANTIATE_TEST_SUITE_P(Cases, ThrowReadyWithoutOrb,
                         ::testing::Values(NoOrb::NoneChosen, NoOrb::DestroyedInHand, NoOrb::ThrowerDisabled),
                         [](const ::testing::TestParamInfo<NoOrb>& info) { return std::string(nameOf(info.param)); });

// CirclePositionSetter at the throw clip's start: the orbs still held sit evenly on a circle of
// the orbit radius about the centre's forward axis, the first at the top.
struct SpreadCase {
    // Also becomes the test's name suffix, so it must stay free of spaces and punctuation.
    const char* name;
    std::vector<std::string> held;
    std::string chosen;
    float centreYaw;     // degrees, turns the centre's forward axis
    bool oneInactive;    // the last orb left is switched off and takes no place
    // The held orbs less the chosen one, and less one more if `oneInactive` is set.
    size_t spread;       // orbs expected on the circle
};

void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class SpreadAtThrowStart : public ThrowTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(SpreadAtThrowStart, PlacesTheRemainingOrbsEvenlyFromTheTop) {
    const SpreadCase& c = GetParam();
    makeHero({2.f, 0.f, -1.f});
    // Makes room for exactly the orbs of the case: 0 more for three held, 1 more for four.
    holder->ExpandSpellsCount(static_cast<int>(c.held.size()) - holder->MaxSpells());
    collect(c.held);
    orbit->transform().setLocalEulerAngles({0.f, c.centreYaw, 0.f});
    // No target is needed, because the spread depends only on the orbs left over and the clip's
    // start.
    thrower->TryThrow(nullptr);
    thrower->SetSpellDataForThrow(kind(c.chosen));
    std::vector<bw::SpellCaster*> left = orbsOnOrbit();
    glm::vec3 inactiveBefore{0.f};
    if (c.oneInactive) {
        left.back()->object().setActive(false);
        // Remembered so the end of the test can show that the switched-off orb was not moved.
        inactiveBefore = left.back()->transform().position();
        left.pop_back();
    }
    ASSERT_EQ(left.size(), c.spread);

    // The relay stands in for the clip's start event, which CirclePositionSetter acts on. The
    // positions are final when the call returns, so no frame is run.
    relay->StartThrow();
    const glm::vec3 centre = orbit->transform().position();
    const glm::vec3 axis = orbit->transform().forward();
    // The centre is turned about the vertical only, so up is at a right angle to its forward axis
    // and the top of the circle is always straight above it.
    EXPECT_LT(glm::distance(left[0]->transform().position(), centre + eng::kUp * kOrbitRadius), 1e-4f) << "first at the top";
    const float spacing = 360.f / static_cast<float>(left.size());
    for (size_t i = 0; i < left.size(); ++i) {
        const glm::vec3 offset = left[i]->transform().position() - centre;
        EXPECT_NEAR(glm::length(offset), kOrbitRadius, 1e-4f) << i;
        EXPECT_NEAR(glm::dot(offset, axis), 0.f, 1e-4f) << i;
        // The index wraps round, so the gap from the last orb back to the first is checked too.
        const glm::vec3 next = left[(i + 1) % left.size()]->transform().position() - centre;
        // The angle between two directions never exceeds 180 degrees, so a wider gap shows up as
        // its remainder to 360. Two orbs give 180 and three give 120.
        EXPECT_NEAR(eng::angleBetween(offset, next), std::min(spacing, 360.f - spacing), 1e-2f) << i;
    }
    if (c.oneInactive) {
        // The switched-off orb is still a child of the orbit, and still the last one.
        bw::SpellCaster* off = orbsOnOrbit().back();
        EXPECT_EQ(off->transform().position(), inactiveBefore);
    }
}

// Four held with the tornado chosen leave three orbs, 120 degrees apart. In the last case four
// less the chosen and the inactive one leave two, placed opposite each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadAtThrowStart,
    ::testing::Values(SpreadCase{"ThreeHeldChooseTheMiddle", {"explosion", "electric", "tornado"}, "electric", 0.f, false, 2},
                      SpreadCase{"FourHeldOnATurnedCentre", {"explosion", "electric", "tornado", "explosion"}, "tornado", 90.f,
                                 false, 3},
                      SpreadCase{"AnInactiveOrbTakesNoPlace", {"explosion", "electric", "tornado", "black_hole"}, "electric",
                                 30.f, true, 2}),
    [](const ::testing::TestParamInfo<SpreadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace throw_test

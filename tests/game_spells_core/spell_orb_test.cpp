// Spell orbs: circling while held, the hand animation, the throw on an arc, and detonation at
// the first contact that counts.
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "game/effects/circle_mover_effect.h"
#include "game/spells/spell_caster.h"
#include "tests/game_spells_core/spells_fixture.h"

namespace spells_test {
namespace {

// Where the hand rests, and so the point every throw from the hand starts at.
constexpr glm::vec3 kHand{0.f, 1.2f, 0.f};

// Writes each contact that reaches its object, with the frame it came in.
class ContactRecorder : public eng::Component {
public:
    void onCollisionEnter(const eng::Collision&) override {
        // The frame number lets a test tell whether two contacts came in the same step.
        log->push_back(object().name() + " touched in frame " + std::to_string(world().time().frameCount()));
    }
    // Must be set before the first contact, since the handler uses it unchecked. The tests point
    // it at a journal of their own.
    Journal* log = nullptr;
};

// Sets the stage for the orb tests: ground with its top at y = 0, a centre to circle and a hand to
// throw from. Orbs are made per test, since kind and placement differ.
class OrbTest : public SpellsTest {
protected:
    OrbTest() {
        makeBox("Ground", {0.f, -0.5f, 0.f}, {80.f, 1.f, 80.f});
        orbit = scene->createObject("Orbit");
        orbit->transform().setPosition({0.f, 1.5f, 0.f});
        hand = scene->createObject("Hand");
        hand->transform().setPosition(kHand);
    }
    bw::SpellCaster& heldOrb(const char* kind = "RecordingSpell", bool castInHand = false) {
        // Placed 0.6 to the side of the orbit centre and at its height, so 0.6 is the radius the
        // orb must keep while circling.
        bw::SpellCaster& orb = makeOrb(kind, orbit, {0.6f, 1.5f, 0.f}, nlohmann::json::object(), castInHand);
        orb.Init(&orbit->transform());
        return orb;
    }
    eng::Object& mark(glm::vec3 at) {
        eng::Object* m = scene->createObject("Mark");
        m->transform().setPosition(at);
        return *m;
    }
    // Frames until a detonation is recorded or `seconds` pass; the highest point the orb reached.
    float flyUntilDetonation(const eng::ObjectRef& orb, float seconds) {
        // Lower than any height in the scene, so the first sample replaces it. If the orb is
        // already gone on entry, this value is returned as it is.
        float top = -1e9f;
        const double end = now() + seconds;
        // Ends on the first journal entry, and at once if there already is one. An orb that
        // vanishes without detonating keeps the loop going until the time is up, so callers check
        // the journal themselves.
        while (spellLog.empty() && now() < end) {
            if (orb) top = std::max(top, orb->transform().position().y);
            frames(1);
        }
        return top;
    }
    eng::Object* orbit = nullptr;
    eng::Object* hand = nullptr;
};

TEST_F(OrbTest, AHeldOrbCirclesUntilItIsCastIntoTheHandWhereItShrinksAwayAndGrowsBack) {
    bw::SpellCaster& orb = heldOrb();
    eng::ObjectRef o = &orb.object();
    EXPECT_TRUE(orb.Rigidbody->isKinematic);
    EXPECT_TRUE(orb.Collider->isTrigger);
    const glm::vec3 start = o->transform().position();
    frames(10);
    EXPECT_GT(glm::distance(o->transform().position(), start), 0.05f) << "circling the centre";
    // Circling must not change the distance from the centre, so only a tiny rounding error is
    // allowed.
    EXPECT_NEAR(glm::distance(o->transform().position(), orbit->transform().position()), 0.6f, 1e-4f);

    orb.CastInHand(&hand->transform());
    const double cast = now();
    // The orb leaves its orbit at the cast and joins the hand only after shrinking; in between it
    // has no parent.
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_FALSE(o->getComponent<bw::CircleMoverEffect>()->enabled());
    const glm::vec3 released = o->transform().position();
    frames(5);
    EXPECT_EQ(Text(o->transform().position()), Text(released)) << "no more circling";
    EXPECT_LT(o->transform().localScale().x, 1.f);
    EXPECT_GT(o->transform().localScale().x, 0.f);

    while (o->parent() != hand && now() < cast + 1.0) frames(1);
    ASSERT_EQ(o->parent(), hand);
    // 0.15 s is the animation time makeOrb sets; the small allowance absorbs rounding in the
    // summed clock.
    EXPECT_GE(now() - cast, 0.15 - 1e-6) << "only once the orb has shrunk away";
    EXPECT_EQ(Text(o->transform().position()), Text(kHand));
    // The loop above stops in the first frame the hand is the parent, so the orb has barely begun
    // to grow again.
    EXPECT_LT(o->transform().localScale().x, 0.3f) << "growing back at the hand";
    runFor(0.2f);
    EXPECT_EQ(Text(o->transform().localScale()), Text(glm::vec3(1.f)));
    EXPECT_TRUE(spellLog.empty());
    EXPECT_EQ(errors(), 0);
}

// A throw from the hand; the orb detonates where it comes down.
struct ThrowCase {
    const char* name;
    // When false, the orb is thrown at a null transform and flies ahead of the hand instead.
    bool hasTarget;
    glm::vec3 target;   // the mark's position when there is one
    // Compared without height, so its y has no effect.
    glm::vec3 landing;  // where the orb comes down, horizontally
    float tolerance;    // units
};

class OrbThrow : public OrbTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(OrbThrow, IsThrownOnAnArcAndDetonatesOnceWhereItLands) {
    const ThrowCase& c = GetParam();
    bw::SpellCaster& orb = heldOrb();
    eng::ObjectRef o = &orb.object();
    eng::Transform* target = c.hasTarget ? &mark(c.target).transform() : nullptr;
    orb.CastInHand(&hand->transform());
    // Long enough for the 0.15 s of shrinking and for growing back, so the orb is at rest in the
    // hand when thrown.
    runFor(0.4f);

    orb.Throw(target);
    // No frame runs between the throw and these checks: the orb must be released, dynamic and
    // solid as soon as Throw returns.
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_FALSE(orb.Rigidbody->isKinematic);
    EXPECT_FALSE(orb.Collider->isTrigger);
    EXPECT_EQ(orb.TargetTransform.get(), target ? &target->object() : nullptr);
    const float top = flyUntilDetonation(o, 3.f);

    ASSERT_EQ(spellLog, Journal({"explode target=" + std::string(c.hasTarget ? "Mark" : "none") + " at " +
                                 Text(lastDetonation())}));
    // A straight line from the hand to the ground would never rise above the hand's 1.2; the orb
    // must pass 1.7.
    EXPECT_GT(top, kHand.y + 0.5f) << "an arc, not a line";
    EXPECT_LT(eng::horizontalDistance(lastDetonation(), c.landing), c.tolerance) << Text(lastDetonation());
    EXPECT_LT(lastDetonation().y, 0.5f) << "on the ground";
    // The orb's destruction is complete only a frame after the detonation. The journal is then
    // checked again to show that nothing detonated it a second time.
    frames(1);
    EXPECT_FALSE(o) << "the orb ends at its detonation";
    EXPECT_EQ(spellLog.size(), 1u);
    EXPECT_EQ(errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orb, OrbThrow,
                         ::testing::Values(ThrowCase{"AtAMark", true, {6.f, 0.f, 0.f}, {6.f, 0.f, 0.f}, 0.5f},
                                           ThrowCase{"AtAnotherMark", true, {-3.f, 0.f, 4.f}, {-3.f, 0.f, 4.f}, 0.5f},
                                           // At the point ahead of the hand (which faces +z) at
                                           // the hand's height: it comes down a little beyond.
                                           ThrowCase{"AtNothing", false, {}, {0.f, 0.f, bw::SpellCaster::kNoTargetThrowDistance + 0.5f}, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbTest, AThrowDuringTheHandAnimationLeavesFromTheRecordedHandAndStopsTheAnimation) {
    bw::SpellCaster& orb = heldOrb();
    eng::ObjectRef o = &orb.object();
    eng::Object& target = mark({6.f, 0.f, 0.f});
    orb.CastInHand(&hand->transform());
    frames(3);  // still shrinking, not yet at the hand: the orb has no parent
    ASSERT_EQ(o->parent(), nullptr);
    ASSERT_LT(o->transform().localScale().x, 1.f);

    orb.Throw(&target.transform());
    // The orb was still shrinking beside its orbit, yet it leaves from the hand, because
    // CastInHand recorded the hand at the cast.
    EXPECT_EQ(Text(o->transform().position()), Text(kHand));
    EXPECT_EQ(Text(o->transform().localScale()), Text(glm::vec3(1.f))) << "full size for the flight";
    runFor(0.4f);  // past the moment the animation would have moved it to the hand
    ASSERT_TRUE(o);
    // Had the animation gone on, it would by now have attached the orb to the hand in mid-flight.
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_EQ(Text(o->transform().localScale()), Text(glm::vec3(1.f)));
    flyUntilDetonation(o, 3.f);
    EXPECT_EQ(spellLog.size(), 1u);
    EXPECT_LT(eng::horizontalDistance(lastDetonation(), target.transform().position()), 0.6f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(OrbTest, ContactsOnTheIgnoredLayerNeverDetonateTheOrb) {
    Journal contacts;
    // The shield's top lies at 1.1 and the orb's radius is 0.25, so an orb resting on it has its
    // centre near 1.35. That is why a height above 1 below means it was held up.
    eng::Object& shield = makeBox("Shield", {0.f, 1.f, 0.f}, {2.f, 0.2f, 2.f}, bw::SpellCaster::kIgnoredLayer);
    shield.addComponent<ContactRecorder>()->log = &contacts;
    bw::SpellCaster& orb = makeOrb("RecordingSpell", nullptr, {0.f, 2.5f, 0.f});
    orb.HorizontalCof = 0.f;
    orb.VerticalCof = 0.f;
    eng::ObjectRef o = &orb.object();
    orb.Throw(&mark({0.f, 0.f, 0.f}).transform());  // straight down onto the shield

    runFor(0.9f);
    // Proves that the contact really happened; without it, the empty journal could just mean that
    // the orb had missed the shield.
    ASSERT_EQ(contacts.size(), 1u) << "it came down on the shield";
    EXPECT_TRUE(spellLog.empty());
    ASSERT_TRUE(o);
    EXPECT_GT(o->transform().position().y, 1.f) << "resting on the shield";

    // With the shield out of the way the same orb falls on to the ground, which shows that the
    // ignored contact did not use up its detonation.
    shield.transform().setPosition({30.f, 1.f, 0.f});
    flyUntilDetonation(o, 2.f);
    EXPECT_EQ(spellLog.size(), 1u) << "the ground counts";
    EXPECT_LT(lastDetonation().y, 0.5f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(OrbTest, TwoContactsInOneStepDetonateTheOrbOnce) {
    Journal contacts;
    // The boxes span x from -0.5 to -0.1 and from 0.1 to 0.5. The gap of 0.2 is narrower than the
    // orb's diameter of 0.5, so an orb falling at x = 0 meets both inner edges at once.
    for (auto [name, x] : {std::pair{"Left", -0.3f}, std::pair{"Right", 0.3f}})
        makeBox(name, {x, 0.5f, 0.f}, {0.4f, 1.f, 1.f}).addComponent<ContactRecorder>()->log = &contacts;
    bw::SpellCaster& orb = makeOrb("RecordingSpell", nullptr, {0.f, 2.f, 0.f});
    orb.HorizontalCof = 0.f;
    orb.VerticalCof = 0.f;
    eng::ObjectRef o = &orb.object();
    orb.Throw(nullptr);  // falls between the two edges

    flyUntilDetonation(o, 2.f);
    ASSERT_EQ(contacts.size(), 2u);
    // Cuts off the object names and compares the rest, such as " in frame 40". If the contacts
    // fell in different frames, the test would not be checking what it is meant to.
    ASSERT_EQ(contacts[0].substr(contacts[0].find(" in")), contacts[1].substr(contacts[1].find(" in")))
        << "both edges are touched in the same step";
    EXPECT_EQ(spellLog.size(), 1u);
    frames(1);
    EXPECT_FALSE(o);
}

TEST_F(OrbTest, AnOrbThatDetonatesInTheHandIsNeverLaunchedAndEnds) {
    // The second argument builds the orb with CastInHandSpell in place of the plain caster.
    bw::SpellCaster& orb = heldOrb("RecordingSpell", true);
    eng::ObjectRef o = &orb.object();
    eng::Object& target = mark({6.f, 0.f, 0.f});
    orb.CastInHand(&hand->transform());
    runFor(0.4f);

    orb.Throw(&target.transform());
    EXPECT_EQ(spellLog, Journal({"explode target=Mark at " + Text(kHand)})) << "at once, in the hand";
    // A launch would have cleared both flags, as the throw tests show, so they prove that the orb
    // never left the hand.
    EXPECT_TRUE(orb.Rigidbody->isKinematic);
    EXPECT_TRUE(orb.Collider->isTrigger);
    frames(1);
    EXPECT_FALSE(o);
    EXPECT_EQ(errors(), 0);
}

TEST_F(OrbTest, AThrownOrbThatNeverLandsEndsByItself) {
    // With nothing below it the orb falls freely, and only the flight time limit can end it.
    scene->find("Ground")->setActive(false);
    bw::SpellCaster& orb = heldOrb();
    eng::ObjectRef o = &orb.object();
    orb.Throw(&mark({6.f, 0.f, 0.f}).transform());
    // The two waits straddle the limit: the orb must still exist 0.1 s before it and be gone 0.1 s
    // after it.
    runFor(bw::SpellCaster::kMaxFlightTime - 0.1f);
    EXPECT_TRUE(o);
    runFor(0.2f);
    EXPECT_FALSE(o);
    EXPECT_TRUE(spellLog.empty()) << "ending unlanded is not a detonation";
}

TEST_F(OrbTest, AFailingDetonationIsReportedAndTheOrbStillEnds) {
    // A black hole orb without its launcher data: a template error, reported before its first
    // frame and again when it detonates.
    bw::SpellCaster& orb = makeOrb("BlackHoleSpell", nullptr, {0.f, 1.f, 0.f}, {{"_abilityData", nullptr}});
    eng::ObjectRef o = &orb.object();
    frames(1);
    EXPECT_EQ(errors(), 1);
    orb.Throw(nullptr);
    runFor(2.f);
    EXPECT_FALSE(o);
    EXPECT_EQ(errors(), 2);
    // The burst is spawned before the launcher data is needed, so exactly one must exist even
    // though the detonation then fails.
    EXPECT_EQ(roots("Burst").size(), 1u) << "the effect came before the failure";
}

TEST_F(OrbTest, OrbsAreOfOneKindOnlyWhenTheyShareTheSameSpellData) {
    bw::SpellCaster& a = heldOrb();
    bw::SpellCaster& b = heldOrb();
    bw::SpellCaster& c = heldOrb();
    // Only the third orb is switched to the copy; makeOrb gave all three the same asset path.
    setField(c, "_spellData", "data/spells/kind_a_copy.json");  // equal contents, another asset
    // The references are compared by asset, not by contents: the equal labels below do not make
    // the third orb the same kind.
    EXPECT_TRUE(a.SpeelData() == b.SpeelData());
    EXPECT_FALSE(a.SpeelData() == c.SpeelData());
    EXPECT_EQ(a.SpeelData()->Label(), c.SpeelData()->Label());
}

}  // namespace
}  // namespace spells_test

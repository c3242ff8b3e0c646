// The show of each picked ability on the game's own hero: which bursts play, which animation is
// triggered, which piece of equipment or ring appears and grows. A missing reference stops only
// that effect and logs "Ability effect is not set"; no pick plays nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/abilities/ability_effects_selector.h"
#include "game/abilities/effect_shperes.h"
#include "game/cosmetics/boots.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/shipped_templates.h"
#include "tests/game_support/wiring.h"
#include "tests/game_visuals/label_data.h"

namespace {

using bw::AbilityLabel;
using game_testing::setField;
using Paths = std::vector<const char*>;

// Every burst and glow the effects may play, every piece placed hidden, every piece that grows.
const Paths kParticles = {
    "AbilityEffects/LevelUp", "AbilityEffects/Win", "AbilityEffects/CriticalBurst", "AbilityEffects/HealthBoost",
    "AbilityEffects/ShieldBuff", "AbilityEffects/Vampirism", "AbilityEffects/Regeneration", "AbilityEffects/SpikeArmor",
    "AbilityEffects/AreaBlast", "AbilityEffects/SpellSpheres/BlackHoleBurst", "AbilityEffects/SpellSpheres/NovaBurst",
    "AbilityEffects/SpellSpheres/TornadoBurst", "Body/RightArm/Sword/SwitchBurst", "Body/RightArm/Sword/FireGlow",
    "Body/RightArm/Sword/ElectroGlow", "Body/Staff/Sparkle", "LeftLeg/SpeedBoots/Gust", "RightLeg/SpeedBoots/Gust"};
// The two sword glows are in this list and in the one above, because a pick both activates their
// objects and plays their particles. The tests go through whole lists, so a new piece on the hero
// is only watched once it is added here.
const Paths kHidden = {"Body/ArmorClothing", "Body/RegenerationClothing", "Body/VampirismClothing",
                       "AbilityEffects/ShieldsRing", "AbilityEffects/BatsRing", "Body/RightArm/Sword/FireGlow",
                       "Body/RightArm/Sword/ElectroGlow"};
// One sphere, one shield and one bat stand for their whole rings.
const Paths kGrowing = {"LeftLeg/SpeedBoots", "RightLeg/SpeedBoots", "Body/Staff", "Body/ArmorClothing",
                        "Body/RegenerationClothing", "Body/VampirismClothing", "AbilityEffects/SpellSpheres/Ring/Sphere0",
                        "AbilityEffects/ShieldsRing/Shield0", "AbilityEffects/BatsRing/Bat0"};
const char* const kTriggers[] = {"Attack", "AbilityDefault", "AbilityAreaAttack"};

// The argument is a std::string, so the comparison is by characters and not by the addresses of
// the literals.
bool Has(const Paths& paths, const std::string& path) {
    return std::any_of(paths.begin(), paths.end(), [&](const char* p) { return path == p; });
}

// Opens the shipped hero and looks at its effects from outside, by the path of each part below the
// hero. Tests that go through several picks call openHero again for each one, so that bursts,
// scales and log lines from one pick can't pass for those of the next.
class AbilityVisuals : public game_testing::GameTest {
protected:
    AbilityVisuals() { openHero(); }

    // A fresh world with the game's hero standing on a floor, facing +Z.
    void openHero() {
        // The old world goes before the new one is opened. The pointers kept in the fixture are
        // filled again below, but a part fetched earlier by a test is no longer valid.
        tw.reset();
        openShippedWorld();
        scene = &(*tw)->createScene("arena");
        // The box is 1 high and centred at -0.5, which puts the floor's surface at height 0.
        makeBox("Floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
        hero = &spawn(game_testing::kShippedHero);
        hero->setName("Hero");
        selector = hero->getComponent<bw::AbilityEffectsSelector>();
        animator = hero->getComponent<eng::Animator>();
        frames(2);
    }
    // Throws on an unknown path, so a renamed part shows up by name in the test's output instead
    // of as a null access.
    eng::Object& part(const std::string& path) const {
        eng::Object* o = hero->find(path);
        if (!o) throw std::runtime_error("no " + path + " on the hero");
        return *o;
    }
    bool playing(const std::string& path) const { return part(path).getComponent<eng::ParticleSystem>()->isPlaying(false); }
    // Reads the x axis alone, which is enough to see a piece grow or settle.
    float scale(const std::string& path) const { return part(path).transform().localScale().x; }
    // The data lives only for this call, so steps of an effect that run in later frames can't rely
    // on the pointer.
    void pick(AbilityLabel label) {
        visuals_test::LabelData data(label);
        selector->PlayAbilityEffects(&data);
    }
    // Counts lines equal to the whole message, not lines that merely contain it. The count starts
    // again with each world that openHero makes.
    int notSetLines() const {
        const auto& lines = tw->logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), std::string("Ability effect is not set")));
    }

    eng::Object* hero = nullptr;
    bw::AbilityEffectsSelector* selector = nullptr;
    eng::Animator* animator = nullptr;
};

// One row of the table below. What a row leaves empty is a claim too: bursts missing from `now`,
// pieces missing from `shown` or `grown`, and a null trigger must stay as they were. `later` is
// the exception, where only the listed bursts are checked.
struct Case {
    AbilityLabel label;
    Paths now;                // bursts playing right after the pick
    Paths later;              // bursts playing 0.35 s after it
    Paths shown;              // hidden pieces shown by the pick
    Paths grown;              // pieces grown 0.15 s after it
    const char* trigger = nullptr;
    int attackNumber = 0;
    const char* state = nullptr;  // the hero's animation 0.15 s after the pick
};

TEST_F(AbilityVisuals, EachPickShowsItsOwnEffect) {
    const Case cases[] = {
        {AbilityLabel::CriticalAttack, {"AbilityEffects/CriticalBurst", "AbilityEffects/Win"}, {}, {}, {}, "Attack", 3, "Strike3"},
        {AbilityLabel::SpeedBoost, {}, {"LeftLeg/SpeedBoots/Gust", "RightLeg/SpeedBoots/Gust"}, {},
         {"LeftLeg/SpeedBoots", "RightLeg/SpeedBoots"}},
        {AbilityLabel::HealthBoost, {"AbilityEffects/HealthBoost"}, {}, {}, {}},
        {AbilityLabel::DamageBoost, {"Body/RightArm/Sword/SwitchBurst"}, {}, {}, {}},
        {AbilityLabel::ResistBoost, {"AbilityEffects/ShieldBuff"}, {}, {"Body/ArmorClothing", "AbilityEffects/ShieldsRing"},
         {"Body/ArmorClothing", "AbilityEffects/ShieldsRing/Shield0"}},
        {AbilityLabel::Regeneration, {"AbilityEffects/Regeneration"}, {}, {"Body/RegenerationClothing"},
         {"Body/RegenerationClothing"}},
        {AbilityLabel::Vampirism, {"AbilityEffects/Vampirism"}, {}, {"Body/VampirismClothing", "AbilityEffects/BatsRing"},
         {"Body/VampirismClothing", "AbilityEffects/BatsRing/Bat0"}},
        {AbilityLabel::AreaAttack, {}, {"AbilityEffects/AreaBlast"}, {}, {}, "AbilityAreaAttack", 0, "AbilityAreaAttack"},
        {AbilityLabel::SpinAttack, {"AbilityEffects/Win"}, {}, {}, {}, "AbilityDefault", 0, "AbilityDefault"},
        {AbilityLabel::SplashAttack, {"AbilityEffects/Win"}, {}, {}, {}, "Attack", 3, "Strike3"},
        {AbilityLabel::FireBall, {}, {"Body/Staff/Sparkle"}, {}, {"Body/Staff"}},
        {AbilityLabel::SpellsExpander, {}, {}, {}, {"AbilityEffects/SpellSpheres/Ring/Sphere0"}},
        {AbilityLabel::SpikeArmor, {"AbilityEffects/SpikeArmor"}, {}, {}, {}, "AbilityDefault", 0, "AbilityDefault"},
        {AbilityLabel::Duplicator, {}, {}, {}, {"AbilityEffects/SpellSpheres/Ring/Sphere0"}},
        {AbilityLabel::Ashsword, {"Body/RightArm/Sword/FireGlow"}, {}, {"Body/RightArm/Sword/FireGlow"}, {}},
        {AbilityLabel::Zipsword, {"Body/RightArm/Sword/ElectroGlow"}, {}, {"Body/RightArm/Sword/ElectroGlow"}, {}},
    };
    for (const Case& c : cases) {
        // The label's number is used as an index into the table of names. The null pointer is
        // there for its type only.
        SCOPED_TRACE(std::string(bwEnumNames(static_cast<AbilityLabel*>(nullptr))[static_cast<size_t>(c.label)]));
        openHero();
        // Pieces start at different sizes, the staff at 0 for one, so growth is measured against
        // the size just before the pick.
        std::vector<float> before;
        for (const char* p : kGrowing) before.push_back(scale(p));

        pick(c.label);
        // Each comparison works both ways: a listed burst has to play and an unlisted one must
        // not. No frame has run since the pick, so this sees only what the call itself started.
        for (const char* p : kParticles) EXPECT_EQ(playing(p), Has(c.now, p)) << p;
        for (const char* p : kHidden) EXPECT_EQ(part(p).activeSelf(), Has(c.shown, p)) << p;
        // The null test comes first because a std::string can't be compared with a null pointer.
        // The trigger is read before a frame runs; the state at 0.15 s then shows whether the
        // animator followed it.
        for (const char* t : kTriggers) EXPECT_EQ(animator->isTriggerSet(t), c.trigger && std::string(t) == c.trigger) << t;
        EXPECT_EQ(animator->getInt("AttackNumber"), c.attackNumber);

        runFor(0.15f);
        // The margin of 0.05 keeps tiny changes of scale from counting as growth. Pieces outside
        // the row must stay within it.
        for (size_t i = 0; i < kGrowing.size(); ++i)
            EXPECT_EQ(scale(kGrowing[i]) > before[i] + 0.05f, Has(c.grown, kGrowing[i])) << kGrowing[i];
        if (c.state) {
            EXPECT_TRUE(animator->isInState(c.state)) << animator->currentStateName();
        }
        // Together with the 0.15 s above this makes the 0.35 s that `later` speaks of, late enough
        // for bursts that start with a delay.
        runFor(0.2f);
        for (const char* p : c.later) EXPECT_TRUE(playing(p)) << p;

        // One more second gives delayed steps time to run, so that an error or a missing reference
        // in them still reaches the log.
        runFor(1.f);
        EXPECT_EQ(notSetLines(), 0) << "the hero is wired for every ability";
        EXPECT_EQ(errors(), 0) << logText();
    }
}

TEST_F(AbilityVisuals, TheDamageBoostShowsTheNewBladeAtOnceAndTurnsTheHeroToItsTarget) {
    eng::Object* target = scene->createObject("Target");
    target->transform().setPosition({6.f, 1.f, 0.f});  // to the hero's right
    setField(*selector, "_rotationTarget", "Target");
    pick(AbilityLabel::DamageBoost);
    // Read with no frame in between, so the mesh must have changed within the pick itself. The
    // turn, by contrast, gets a second.
    EXPECT_EQ(part("Body/RightArm/Sword/Blade").getComponent<eng::MeshRenderer>()->meshName(), "sphere");
    runFor(1.f);
    // The hero starts out facing +Z, where this product is 0. Above 0.98 it faces within about 11
    // degrees of +X, the target's direction.
    EXPECT_GT(glm::dot(hero->transform().forward(), glm::vec3(1.f, 0.f, 0.f)), 0.98f);
    EXPECT_EQ(errors(), 0) << logText();
}

// At a time scale of 0.2 the 21 frames are 0.35 s of real time but only 0.07 s of game time. A
// wait counted in game time would still be far from over at the second check.
TEST_F(AbilityVisuals, TheAreaBurstWaitsRealTimeWhateverTheSlowMotion) {
    (*tw)->time().setTimeScale(0.2f);
    pick(AbilityLabel::AreaAttack);
    frames(15);  // 0.25 s of real time
    EXPECT_FALSE(playing("AbilityEffects/AreaBlast"));
    frames(6);  // 0.35 s
    EXPECT_TRUE(playing("AbilityEffects/AreaBlast"));
}

TEST_F(AbilityVisuals, TheSpheresFlickerEightTimesAndEndSmall) {
    auto* spheres = part("AbilityEffects/SpellSpheres").getComponent<bw::EffectShperes>();
    pick(AbilityLabel::Duplicator);
    // The spheres may already be on when the pick returns, and that counts as the first flicker.
    // After it, only changes from off to on are counted, looked at once a frame.
    int enablings = spheres->enabled() ? 1 : 0;
    bool was = spheres->enabled();
    for (int i = 0; i < 72; ++i) {  // 1.2 s
        frames(1);
        if (spheres->enabled() && !was) ++enablings;
        was = spheres->enabled();
    }
    EXPECT_EQ(enablings, 8);
    EXPECT_FALSE(spheres->enabled());
    // 1.5 s after the pick. The spheres are off by now, and the burst must come after them.
    runFor(0.3f);
    EXPECT_TRUE(playing("AbilityEffects/SpellSpheres/NovaBurst")) << "the spell bursts follow the spheres";
    // 3.8 s after the pick the rings' spheres must have shrunk to almost nothing, with their
    // trails off, so that no streak is left behind.
    runFor(2.3f);
    for (int i = 0; i < 3; ++i) {
        const std::string sphere = "AbilityEffects/SpellSpheres/Ring/Sphere" + std::to_string(i);
        EXPECT_LT(scale(sphere), 1e-3f) << sphere;
        EXPECT_FALSE(part(sphere).getComponent<eng::TrailRenderer>()->emitting()) << sphere;
    }
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(AbilityVisuals, BootsAlreadyOnTheFeetDoNotPopAgain) {
    // Only the left boot is put on early. After a second its pop is over and it rests at 1, so
    // growth seen after the pick could only be a replay.
    part("LeftLeg/SpeedBoots").getComponent<bw::Boots>()->setEnabled(true);
    runFor(1.f);
    ASSERT_FLOAT_EQ(scale("LeftLeg/SpeedBoots"), 1.f);
    pick(AbilityLabel::SpeedBoost);
    runFor(0.15f);
    EXPECT_FLOAT_EQ(scale("LeftLeg/SpeedBoots"), 1.f);
    // The right boot was still off, so the same pick makes it pop. This shows that the pick did
    // reach the boots and that the left one was passed over.
    EXPECT_GT(scale("RightLeg/SpeedBoots"), 1.5f);
}

// Clears one reference per case on a fresh hero. The selector has to keep the failure to itself:
// nothing thrown to the caller, one log line, and the steps before the gap left standing.
TEST_F(AbilityVisuals, AMissingReferenceStopsOnlyThatEffectAndIsLogged) {
    struct Case {
        AbilityLabel label;
        const char* unset;
        Paths done;     // steps before the failing one: shown
        Paths skipped;  // bursts after it: not played
    };
    const Case cases[] = {
        {AbilityLabel::FireBall, "_staffEffect", {}, {}},
        {AbilityLabel::ResistBoost, "_armorClothing", {"AbilityEffects/ShieldsRing"}, {"AbilityEffects/ShieldBuff"}},
        {AbilityLabel::SpeedBoost, "_bootsEffects", {}, {}},
        {AbilityLabel::CriticalAttack, "_playerAnimator", {}, {"AbilityEffects/Win"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unset);
        openHero();
        // This field holds a list, so it gets one good entry and one empty one: a gap in the
        // middle of a list must count as missing as well. The other fields hold a single
        // reference.
        if (std::string(c.unset) == "_bootsEffects") setField(*selector, c.unset, {"Hero/LeftLeg/SpeedBoots", nullptr});
        else setField(*selector, c.unset, nullptr);
        EXPECT_NO_THROW(pick(c.label));
        EXPECT_EQ(notSetLines(), 1);
        for (const char* p : c.done) EXPECT_TRUE(part(p).activeSelf()) << p;
        for (const char* p : c.skipped) EXPECT_FALSE(playing(p)) << p;
        // A second pick on the same hero shows that the failure left the selector usable.
        pick(AbilityLabel::HealthBoost);
        EXPECT_TRUE(playing("AbilityEffects/HealthBoost")) << "the next effect plays";
        runFor(0.5f);
        EXPECT_EQ(errors(), 0) << logText();
    }
    EXPECT_FLOAT_EQ(scale("Body/Staff"), 0.f);

    // The hero is still the one from the last case, whose world has already logged one line. The
    // level-up adds its own, which makes two.
    setField(*selector, "_levelUppParticle", nullptr);
    EXPECT_NO_THROW(selector->PlayLevelUppEffects());
    EXPECT_EQ(notSetLines(), 2) << "the level-up burst is a visual effect too";
}

TEST_F(AbilityVisuals, NoPickPlaysNothing) {
    // The size of the log is kept because a null pick must be silent, unlike a missing reference,
    // which writes a line.
    const size_t lines = tw->logLines().size();
    selector->PlayAbilityEffects(nullptr);
    for (const char* p : kParticles) EXPECT_FALSE(playing(p)) << p;
    for (const char* t : kTriggers) EXPECT_FALSE(animator->isTriggerSet(t)) << t;
    EXPECT_EQ(tw->logLines().size(), lines);
}

TEST_F(AbilityVisuals, TheLevelUpAndWinEffects) {
    selector->PlayLevelUppEffects();
    EXPECT_TRUE(playing("AbilityEffects/LevelUp"));
    // Checked before the win effect is asked for, so the check after it shows that PlayWinEffect
    // started this burst.
    EXPECT_FALSE(playing("AbilityEffects/Win"));
    selector->PlayWinEffect();
    EXPECT_TRUE(playing("AbilityEffects/Win"));
    EXPECT_TRUE(animator->isTriggerSet("AbilityDefault"));
}

}  // namespace

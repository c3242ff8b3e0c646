// The sandbox as a person plays it: every piece of the hero is wired to the right collaborator,
// and input goes through the same path as a player's (pointer and axis events into eng::Input,
// the HUD's joystick, the hero's input component): a tap in the arena strikes a near enemy, a tap
// on the joystick does not, walking onto a pick-up puts an orb on the hero's orbit, a tap at a far
// enemy throws it, and the camera rig follows the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "game/player/player_attacker.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/input_feed.h"

namespace {

using Attack = bw::PlayerAttacker::AttackState;

class SandboxFight : public game_testing::GameTest {
protected:
    void SetUp() override {
        openShippedWorld();
        scene = &(*tw)->loadSceneNow("sandbox");
        playFrames();
        ASSERT_EQ(errors(), 0) << logText();
    }

    // Frames played as the app runs them, counted at 60 a second.
    void playFor(float seconds) { playFrames(static_cast<int>(seconds * 60.f + 0.5f)); }
    bool playUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            playFrames();
        }
        return done();
    }

    // The axes WASD would give, at once; the joystick passes them on while nobody holds it.
    void steer(float horizontal, float vertical) {
        (*tw)->input().handle(game_testing::axisEvent("Horizontal", horizontal));
        (*tw)->input().handle(game_testing::axisEvent("Vertical", vertical));
    }

    eng::Object& object(const char* path) const {
        eng::Object* o = scene->find(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    eng::Object& hero() const { return object("Hero"); }
    glm::vec3 heroAt() const { return hero().transform().position(); }
    bw::PlayerAttacker& attacker() const { return *hero().getComponent<bw::PlayerAttacker>(); }
    bw::SpellHolder& holder() const { return *hero().getComponent<bw::SpellHolder>(); }

    // Puts an enemy where a test wants it; its behaviour has not started yet (the starter waits 2 s).
    void placeEnemy(const char* path, glm::vec3 at) { object(path).transform().setPosition(at); }

    // Walks the hero straight at the explosion pick-up until he holds its orb.
    bool walkOntoThePickUp() {
        steer(0.f, -1.f);  // the pick-up lies 4.5 units towards the camera
        const bool picked = playUntil([&] { return holder().SpellsCount() == 1; }, 3.f);
        steer(0.f, 0.f);
        playFrames();
        return picked;
    }
};

// Window pixels (origin top-left, 1280 x 720).
const glm::vec2 kArenaPoint{700.f, 300.f};     // open floor, no HUD element
const glm::vec2 kJoystickPoint{190.f, 550.f};  // the centre of the joystick's ring

// A declared field as the scene file would write it: object references as absolute paths.
nlohmann::json SavedField(const eng::Object& o, const std::string& type, const std::string& field) {
    for (const auto& c : o.components()) {
        if (c->typeName() != type) continue;
        const eng::TypeInfo* info = c->typeInfo();
        const eng::FieldInfo* f = info->field(field);
        if (!f) return "no field " + field;
        eng::SaveContext s;
        return f->save(info->fromComponent(c.get()), s);
    }
    return "no component " + type;
}

TEST_F(SandboxFight, EveryPieceOfTheHeroIsWiredToItsCollaborator) {
    struct Wire {
        const char* object;
        const char* component;
        const char* field;
        nlohmann::json expected;
    };
    const Wire wires[] = {
        {"Hero", "Player", "_playerAttacker", "Hero"},
        {"Hero", "VisibilityRange", "_searchRadius", 12.0},
        {"Hero", "EnemyDetector", "_visibilityRange", "Hero"},
        {"Hero", "EnemyDetector", "_attackIndikator", "Hero/AttackIndikator"},
        {"Hero", "EnemyDetector", "_throwRenderer", "Hero/ThrowRenderer"},
        {"Hero", "EnemyDetector", "_throwRadius", "Hero/ThrowRadius"},
        {"Hero", "SpellHolder", "_container", "Hero/OrbitCentre"},
        {"Hero/OrbitCentre", "CirclePositionSetter", "_throw", "Hero"},
        {"Hero", "SpellThrower", "_animator", "Hero"},
        {"Hero", "SpellThrower", "_spellHolder", "Hero"},
        {"Hero", "SpellThrower", "_handPosition", "Hero/Body/LeftArm/HandPoint"},
        {"Hero", "SpellThrower", "_throw", "Hero"},
        {"Hero", "PlayerAttacker", "_enemyDetecter", "Hero"},
        {"Hero", "PlayerAttacker", "_spellThrower", "Hero"},
        {"Hero", "PlayerAttacker", "_playerMover", "Hero"},
        {"Hero", "PlayerAttacker", "_swordHiter", "Hero"},
        {"Hero", "PlayerAttacker", "_throwCallbacker", "Hero"},
        {"Hero", "PlayerInput", "_playerMover", "Hero"},
        {"Hero", "PlayerInput", "_playerAttacker", "Hero"},
        {"Hero", "PlayerInput", "_joystick", "HUD/Joystick"},
        {"Hero", "PlayerDieder", "_player", "Hero"},
        {"Hero", "PlayerDieder", "_playerInput", "Hero"},
        {"Hero", "PlayerDieder", "_animator", "Hero"},
        {"HUD", "AttackStateToggle", "_standartsToggle", "HUD/AttackModes/Standard"},
        {"HUD", "AttackStateToggle", "_autoAttack1Toggle", "HUD/AttackModes/Auto1"},
        {"HUD", "AttackStateToggle", "_autoAttack2Toggle", "HUD/AttackModes/Auto2"},
        {"HUD", "AttackStateToggle", "_toggleGroup", "HUD/AttackModes"},
        {"HUD", "AttackStateToggle", "_playerAttacker", "Hero"},
        {"SpellChooser", "SpeelChooserDisplay", "_spellThrower", "Hero"},
        {"SpellChooser", "SpeelChooserDisplay", "_slowMo", "SlowMo"},
        {"CameraRig", "PlayerTracker", "_player", "Hero"},
        {"CameraRig", "AttackAdditionalEffects", "_playerAttacker", "Hero"},
        {"CameraRig", "CameraSelector", "_playerMover", "Hero"},
    };
    for (const Wire& w : wires)
        EXPECT_EQ(SavedField(object(w.object), w.component, w.field), w.expected)
            << w.object << " " << w.component << "." << w.field;

    // The modes start on the second automatic scheme and the chooser throws at once.
    EXPECT_TRUE(attacker().IsAutoAttackActive());
    EXPECT_FALSE(attacker().IsAttackSeriesActive());
    EXPECT_EQ(SavedField(object("SpellChooser"), "SpeelChooserDisplay", "_isAutoThrow"), true);
    playFor(1.f);
    EXPECT_EQ(errors(), 0) << logText();
}

struct TapCase {
    const char* name;
    glm::vec2 pixel;
    Attack expected;
};

class SandboxTap : public SandboxFight, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SandboxTap, ATapOutsideTheHudStrikesTheNearEnemyAndOneOnTheJoystickDoesNot) {
    placeEnemy("SwordEnemyWest", heroAt() + glm::vec3(0.f, 0.f, 2.2f));
    playFor(0.3f);  // a few searches of the hero's detector
    ASSERT_EQ(attacker().CurrentAttackState(), Attack::None);
    tap(GetParam().pixel);
    EXPECT_EQ(attacker().CurrentAttackState(), GetParam().expected);
    EXPECT_EQ(errors(), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(Taps, SandboxTap,
                         ::testing::Values(TapCase{"InTheArena", kArenaPoint, Attack::BaseAttack},
                                           TapCase{"OnTheJoystick", kJoystickPoint, Attack::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxFight, WalkingOntoAPickUpPutsAnOrbOnTheHerosOrbit) {
    eng::Ref<eng::Object> pickUp = &object("PickupExplosion");
    const glm::vec3 start = heroAt();
    ASSERT_TRUE(walkOntoThePickUp()) << "hero at " << heroAt().x << ", " << heroAt().z;
    EXPECT_LT(heroAt().z, start.z - 2.f) << "the axes moved him";

    const eng::Object& centre = object("Hero/OrbitCentre");
    ASSERT_EQ(centre.children().size(), 1u);
    const eng::Object& orb = *centre.children().front();
    ASSERT_NE(orb.getComponent<bw::SpellCaster>(), nullptr);
    playFor(0.6f);  // the orb has grown to its size, the pick-up has shrunk away
    EXPECT_FALSE(pickUp) << "a collected pick-up is destroyed";
    EXPECT_NEAR(orb.transform().localScale().x, 1.f, 1e-3f);

    const glm::vec3 before = orb.transform().position() - centre.transform().position();
    playFor(0.25f);
    const glm::vec3 after = orb.transform().position() - centre.transform().position();
    EXPECT_NEAR(glm::length(before), 0.9f, 0.05f) << "spread onto the orbit when it came";
    EXPECT_NEAR(glm::length(after), 0.9f, 0.05f);
    EXPECT_GT(glm::length(after - before), 0.3f) << "it circles the hero";

    // His pick-up volume reaches a little beyond his body: a pick-up 1.2 units off is collected.
    object("PickupElectric").transform().setPosition(heroAt() + glm::vec3(1.2f, 0.f, 0.f));
    playFor(0.1f);
    EXPECT_EQ(holder().SpellsCount(), 2);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(SandboxFight, ATapAtAnEnemyBeyondSwordReachThrowsTheHeldOrbAtIt) {
    ASSERT_TRUE(walkOntoThePickUp());
    eng::Ref<eng::Object> orb = object("Hero/OrbitCentre").children().front().get();
    bw::SpellCaster* thrown = nullptr;
    hero().getComponent<bw::SpellThrower>()->SpellThrown.add([&](bw::SpellCaster* o) { thrown = o; });
    placeEnemy("SwordEnemyWest", heroAt() + glm::vec3(0.f, 0.f, 8.f));
    playFor(0.3f);

    tap(kArenaPoint);
    EXPECT_EQ(attacker().CurrentAttackState(), Attack::SpellThrow);
    ASSERT_TRUE(playUntil([&] { return attacker().CurrentAttackState() == Attack::None; }, 2.f))
        << "the throw clip's end hands the hero back";
    ASSERT_NE(thrown, nullptr) << "the held orb left the hand";
    EXPECT_EQ(&thrown->object(), orb.get());
    EXPECT_EQ(holder().SpellsCount(), 0);
    if (orb) {
        EXPECT_EQ(orb->parent(), nullptr) << "it flies on its own";
    }
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(SandboxFight, TheMainCameraFollowsTheHeroAcrossTheArena) {
    const eng::Object& camera = object("CameraRig/Mount/MainCamera");
    playFor(0.2f);
    const glm::vec3 offset = camera.transform().position() - heroAt();
    const float height = camera.transform().position().y;
    steer(1.f, 0.f);
    playFor(1.f);
    steer(0.f, 0.f);
    playFor(0.2f);
    ASSERT_GT(heroAt().x, 3.f) << "the hero walked";
    const glm::vec3 now = camera.transform().position() - heroAt();
    EXPECT_NEAR(now.x, offset.x, 0.05f);
    EXPECT_NEAR(now.z, offset.z, 0.05f);
    EXPECT_NEAR(camera.transform().position().y, height, 0.05f) << "the rig keeps its height";
    EXPECT_GT(offset.y, 5.f) << "it looks down on him";
}

// The orb's way through the hero's hands is heard: the pick-up as he walks onto it (once, not
// again when the throw takes it from him), the throw as it leaves his hand, and its detonation.
TEST_F(SandboxFight, PickingUpThrowingAndDetonatingAnOrbAreHeard) {
    std::vector<eng::SoundStarted> heard;
    (*tw)->module<eng::Audio>()->Started.add([&](const eng::SoundStarted& s) { heard.push_back(s); });
    auto count = [&](const std::string& cue) { return std::count_if(heard.begin(), heard.end(), [&](auto& s) { return s.cue == cue; }); };
    ASSERT_TRUE(walkOntoThePickUp());
    EXPECT_EQ(count("pick_up"), 1);
    placeEnemy("SwordEnemyWest", heroAt() + glm::vec3(0.f, 0.f, 8.f));
    playFor(0.3f);
    tap(kArenaPoint);
    ASSERT_TRUE(playUntil([&] { return count("throw") > 0; }, 2.f));
    ASSERT_TRUE(playUntil([&] { return std::any_of(heard.begin(), heard.end(), [](auto& s) { return s.cue.starts_with("detonate_"); }); }, 5.f));
    EXPECT_EQ(count("pick_up"), 1);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace

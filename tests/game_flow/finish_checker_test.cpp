// When the generator finds no wave left: the camera rig glides to the finishing viewpoint, the
// hero is held still and the finish particles play; and only while the checker is enabled.
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/camera/attack_events.h"
#include "game/camera/player_tracker.h"
#include "game/core/finish_checker.h"
#include "game/player/player_mover.h"
#include "game/waves/waves_generator.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace flow_test {

// The camera rig listens to the hero's strikes; nothing strikes here.
class QuietAttacker : public eng::Component, public bw::IAttackEvents {};
// kScene puts this type on the hero by name, so it must be registered before that scene is loaded.
BW_REGISTER_COMPONENT(QuietAttacker);

namespace {

using game_testing::setField;

const char* const kProject = R"({"namedScenes": {"finish": "scenes/finish.json"}})";
// Speed drives no transition here, so its value is only what was last written to it, and the tests
// can read it as a sign that the hero is running.
const char* const kController = R"({"parameters": [{"name": "Speed", "type": "float"}],
  "defaultState": "Idle", "states": [{"name": "Idle", "clip": "anim/idle.clip.json"}], "transitions": []})";
const char* const kIdleClip = R"({"length": 1, "loop": true, "tracks": {}})";

// The rig starts at (1, 0.5, -2), about 8.4 units from FinishView, so arriving there takes a real
// glide. Confetti has playOnAwake off, so that its particles play only once something starts them.
const char* const kScene = R"({"objects": [
    {"name": "Hero", "components": [
      {"type": "Player", "_statsBundleData": "data/stats/test_hero.json"},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "Animator", "controller": "anim/hero.controller.json", "applyToParts": false},
      {"type": "PlayerMover", "_animator": "Hero"},
      {"type": "QuietAttacker"}]},
    {"name": "CameraRig", "position": [1, 0.5, -2], "components": [
      {"type": "PlayerTracker", "_player": "Hero", "_camera": "CameraRig/Camera", "_finishPosition": "FinishView"}],
     "children": [{"name": "Camera"}]},
    {"name": "FinishView", "position": [0, 3, 6], "rotation": [20, 180, 0]},
    {"name": "Confetti", "components": [{"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 20}]}
  ]})";

// Repeats the position of FinishView in kScene; the two have to change together.
const glm::vec3 kFinishView{0.f, 3.f, 6.f};

class FinishCheckerTest : public game_testing::GameTest {
protected:
    // The files are written in the constructor because googletest runs it before SetUp, where
    // openWorld() needs the project to be in place.
    FinishCheckerTest() {
        content.write("project.json", kProject);
        content.writeHeroBundle();
        content.write("anim/hero.controller.json", kController);
        content.write("anim/idle.clip.json", kIdleClip);
        content.write("scenes/finish.json", kScene);
    }

    void SetUp() override {
        openWorld();
        (*tw)->loadSceneNow("finish");
        eng::Object* level = (*tw)->activeScene()->createObject("Level");
        // Level stays inactive while its components are added and wired, so the checker is first
        // enabled with all four references set. Were it active from the start, the checker would
        // be enabled before it knew its generator.
        level->setActive(false);
        generator = level->addComponent<bw::WavesGenerator>();
        checker = level->addComponent<bw::FinishChecker>();
        setField(*checker, "_playerTracker", "CameraRig");
        setField(*checker, "_playerMover", "Hero");
        setField(*checker, "_finishEffect", "Confetti");
        setField(*checker, "_generator", "Level");
        level->setActive(true);
        frames(1);
    }

    // The path must name an object of the scene, since the result is dereferenced at once.
    eng::Object& find(const std::string& path) const { return *(*tw)->activeScene()->find(path); }
    bw::PlayerMover& mover() const { return *find("Hero").getComponent<bw::PlayerMover>(); }
    bw::PlayerTracker& tracker() const { return *find("CameraRig").getComponent<bw::PlayerTracker>(); }
    float heroSpeed() const { return find("Hero").getComponent<eng::Animator>()->getFloat("Speed"); }
    glm::vec3 heroPosition() const { return find("Hero").transform().position(); }
    bool confettiPlaying() const { return find("Confetti").getComponent<eng::ParticleSystem>()->isPlaying(); }

    // The joystick held to the right for a while.
    void runRight() {
        // The direction is not reset afterwards, so the hero is still being steered when a test
        // raises Ended.
        mover().SetDirection(1.f, 0.f);
        runFor(0.5f);
    }

    bw::WavesGenerator* generator = nullptr;
    bw::FinishChecker* checker = nullptr;
};

TEST_F(FinishCheckerTest, NoWaveLeftGlidesTheCameraToTheFinishHoldsTheHeroAndPlaysTheEffect) {
    runRight();
    ASSERT_GT(heroSpeed(), 0.5f);
    ASSERT_FALSE(confettiPlaying());

    // Raised by hand, as this generator has no waves to play out. The checks below run before
    // another frame, so the checker has to react within the call itself.
    generator->Ended.raise();
    EXPECT_TRUE(confettiPlaying());
    EXPECT_FALSE(tracker().enabled()) << "the rig stops following the hero";
    EXPECT_EQ(heroSpeed(), 0.f);

    const glm::vec3 held = heroPosition();
    // Waits out the delay and the glide with 0.1 s to spare. The joystick direction is still set
    // all this time, so a hero who was stopped only for a moment would run on and fail the
    // distance check.
    runFor(bw::PlayerTracker::kFinishDelay + bw::PlayerTracker::kFinishDuration + 0.1f);
    EXPECT_LT(glm::distance(heroPosition(), held), 0.2f) << "the joystick no longer moves him";
    EXPECT_EQ(heroSpeed(), 0.f);
    EXPECT_LT(glm::distance(find("CameraRig").transform().position(), kFinishView), 1e-3f);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(FinishCheckerTest, ADisabledCheckerIgnoresTheEnd) {
    checker->setEnabled(false);
    // An empty event shows that disabling the checker removes its subscription, and that nothing
    // else in this scene listens.
    EXPECT_TRUE(generator->Ended.empty());
    runRight();
    generator->Ended.raise();
    EXPECT_FALSE(confettiPlaying());
    EXPECT_TRUE(tracker().enabled());
    EXPECT_GT(heroSpeed(), 0.5f);

    // Enabling has to subscribe again: the event that was ignored above now starts the effect.
    checker->setEnabled(true);
    generator->Ended.raise();
    EXPECT_TRUE(confettiPlaying());
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace flow_test

// The simulation modules working together in one small arena loaded from a scene file: an
// explosion pushes a crate, an agent walks round a wall, a clip's event calls a component's
// operation, and a real-time tween sequence runs while the game is paused.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/fields.h"
#include "engine/tween/tween_kinds.h"
#include "tests/support/test_world.h"

using testing_support::TempDir;
using testing_support::TestWorld;

namespace sandbox_test {

// Counts the sword-arming event of the strike clip.
struct SwordCounter : eng::Component {
    template <class F>
    static void declareFields(F& f) {
        f.operation("ActivateSword", &SwordCounter::ActivateSword);
        f.operation("EndHit", &SwordCounter::EndHit);
    }
    int armed = 0, ended = 0;
    void ActivateSword() { ++armed; }
    void EndHit() { ++ended; }
};
BW_REGISTER_COMPONENT(SwordCounter);

}  // namespace sandbox_test

namespace {

const char* kArena = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [
     {"type": "BoxCollider", "size": [40, 1, 40]}, {"type": "NavSurface", "kind": "Walkable", "size": [40, 1, 40]}]},
  {"name": "Wall", "position": [0, 1, 0], "components": [
     {"type": "BoxCollider", "size": [1, 2, 12]}, {"type": "NavSurface", "kind": "Obstacle", "size": [1, 2, 12]}]},
  {"name": "Crate", "position": [8, 0.5, 8], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2}]},
  {"name": "Walker", "position": [-5, 0, 0], "components": [{"type": "NavAgent", "speed": 4}]},
  {"name": "Hero", "position": [0, 0, -10], "components": [
     {"type": "Animator", "controller": "anim/sample_hero.controller.json"}, {"type": "SwordCounter"}],
   "children": [{"name": "Body", "children": [{"name": "RightArm"}, {"name": "LeftArm"}, {"name": "Head"}]}]}
]})";

TEST(SimulationSandbox, ModulesWorkTogetherInOneScene) {
    TempDir content;
    std::filesystem::create_directories(content.path() / "scenes");
    std::filesystem::copy(std::filesystem::path(BW_CONTENT_DIR) / "anim", content.path() / "anim");
    std::ofstream(content.path() / "project.json") << R"({"scenes": ["scenes/arena.json"]})";
    std::ofstream(content.path() / "scenes" / "arena.json") << kArena;
    TestWorld tw(7, content.path());
    eng::Scene& s = tw->loadSceneNow(0);
    tw.frames(30);  // the crate settles

    // An explosion beside the crate throws it away from the centre.
    auto* crate = s.find("Crate")->getComponent<eng::Rigidbody>();
    glm::vec3 before = crate->object().transform().position();
    crate->addExplosionForce(40.f, before + glm::vec3(-1.f, -0.3f, 0.f), 5.f, 0.f, eng::ForceMode::Impulse);
    tw.frames(20);
    EXPECT_GT(crate->object().transform().position().x - before.x, 1.f);

    // The agent reaches the far side of the wall without passing through it.
    auto* walker = s.find("Walker")->getComponent<eng::NavAgent>();
    ASSERT_TRUE(walker->setDestination({5.f, 0.f, 0.f}));
    bool crossedInsideWall = false;
    for (int i = 0; i < 60 * 15 && walker->object().transform().position().x < 4.5f; ++i) {
        tw.frames(1);
        glm::vec3 p = walker->object().transform().position();
        crossedInsideWall |= std::abs(p.x) < 0.5f && std::abs(p.z) < 6.f;
    }
    EXPECT_GT(walker->object().transform().position().x, 4.5f);
    EXPECT_FALSE(crossedInsideWall);

    // A strike's events call the component's operations once each.
    auto* hero = s.find("Hero");
    auto* counter = hero->getComponent<sandbox_test::SwordCounter>();
    hero->getComponent<eng::Animator>()->setTrigger("Attack");
    tw.frames(90);
    EXPECT_EQ(counter->armed, 1);
    EXPECT_EQ(counter->ended, 1);

    // Paused game, real-time tween sequence: it still plays; a scaled one waits.
    tw->time().setTimeScale(0.f);
    auto* flag = s.createObject("Flag");
    auto* frozen = s.createObject("Frozen");
    bool called = false;
    auto seq = eng::tween::sequence(*tw);
    seq.append(eng::tween::moveTo(*flag, {0, 3, 0}, 0.5f));
    seq.appendCallback([&] { called = true; });
    seq.setRealTime(true);
    eng::tween::moveTo(*frozen, {0, 3, 0}, 0.5f);
    tw.frames(45);
    EXPECT_NEAR(flag->transform().position().y, 3.f, 1e-3f);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(frozen->transform().position().y, 0.f);
}

}  // namespace

// The break-apart die effect: once, with its burst; the loose parts are thrown and removed 3 s later.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/explosion.h"
#include "tests/game_effects/effects_fixture.h"

namespace {

using effects_test::EffectsTest;

// A crate of two renderers that breaks into two parts, one each side, of 2 kg.
constexpr const char* kCrate = "templates/crate.json";
// The two bodies start kinematic, so a part that moves shows that the effect has released it. In
// the renderer list "." is the crate itself and "Lid" its child; both must go dark when it breaks.
constexpr const char* kCrateText = R"({"root": {"name": "Crate", "components": [
    {"type": "MeshRenderer"},
    {"type": "Explosion", "_explosionPower": 8, "_parts": "Parts", "_meshRenderers": [".", "Lid"],
     "_bloodEffect": "templates/blood.json"}],
  "children": [
    {"name": "Lid", "position": [0, 0.6, 0], "components": [{"type": "MeshRenderer"}]},
    {"name": "Parts", "children": [
      {"name": "Left", "position": [-0.5, 0, 0], "components": [
          {"type": "Rigidbody", "mass": 2, "isKinematic": true}, {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]},
      {"name": "Right", "position": [0.5, 0, 0], "components": [
          {"type": "Rigidbody", "mass": 2, "isKinematic": true}, {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]}]}]}})";

class Breaking : public EffectsTest {
protected:
    Breaking() { content.write(kCrate, kCrateText); }
    // Spawns a crate and runs its first frame. The parts are looked up now because breaking
    // detaches them from the crate, after which a search from it would no longer find them. They
    // are kept as references that turn false once the object is destroyed, which the removal check
    // relies on.
    eng::Object& crate(glm::vec3 at) {
        eng::Object& c = spawn(kCrate, at);
        explosion = c.getComponent<bw::Explosion>();
        activations = 0;
        explosion->Activated.add([this](eng::Transform* t) {
            ++activations;
            burst = &t->object();
        });
        parts = c.find("Parts");
        left = parts->find("Left");
        right = parts->find("Right");
        steps(1);
        return c;
    }
    glm::vec3 velocity(eng::ObjectRef& part) const { return part->getComponent<eng::Rigidbody>()->velocity(); }

    bw::Explosion* explosion = nullptr;
    int activations = 0;
    eng::Object* burst = nullptr;
    eng::ObjectRef parts, left, right;
};

// The template leaves the parts active, so it is the effect that hides them by the end of the
// first frame.
TEST_F(Breaking, ThePartsWaitHiddenUntilTheObjectBreaks) {
    crate({0.f, 0.f, 0.f});
    EXPECT_FALSE(parts->activeSelf());
    EXPECT_FALSE(explosion->IsExploded());
}

TEST_F(Breaking, ABlowBreaksItOnceThrowingThePartsAwayFromJustBehindIt) {
    eng::Object& c = crate({2.f, 1.f, 3.f});
    const glm::vec3 behind = glm::vec3(2.f, 1.f, 3.f) + bw::Explosion::kBlowOrigin;

    // Only this first call may act. The two after it cover both overloads, since a broken crate
    // must ignore a blow and an explosion alike.
    explosion->Activate(glm::vec3(100.f, 0.f, 0.f));  // where the blow came from does not matter
    explosion->Activate(glm::vec3(0.f));
    explosion->Activate(glm::vec3(0.f), 500.f, 10.f);

    EXPECT_EQ(activations, 1);
    EXPECT_EQ(roots("Blood").size(), 1u);
    ASSERT_NE(burst, nullptr);
    // The burst sits 0.8 above the crate's origin: 1 + 0.8 = 1.8.
    EXPECT_NEAR(glm::distance(burst->transform().position(), glm::vec3(2.f, 1.8f, 3.f)), 0.f, 1e-5f);
    EXPECT_FALSE(c.activeSelf());
    EXPECT_FALSE(c.getComponent<eng::MeshRenderer>()->enabled());
    EXPECT_FALSE(c.find("Lid")->getComponent<eng::MeshRenderer>()->enabled());
    ASSERT_TRUE(parts);
    // Without a parent the parts stay active in the world although the crate they came from is now
    // inactive.
    EXPECT_EQ(parts->parent(), nullptr);
    EXPECT_TRUE(parts->activeInHierarchy());

    // Impulse 8 on 2 kg: 4 m/s along the line from the point behind the crate.
    for (eng::ObjectRef* part : {&left, &right}) {
        // Read before any step, so gravity has not yet changed the velocity.
        const glm::vec3 expected = glm::normalize((*part)->transform().position() - behind) * 4.f;
        EXPECT_LT(glm::distance(velocity(*part), expected), 1e-3f) << (*part)->name();
        EXPECT_FALSE((*part)->getComponent<eng::Rigidbody>()->isKinematic);
    }

    // The two runs bracket the removal: 145 frames reach 2.9 s, ten more reach 3.1 s.
    run(2.9f);
    EXPECT_TRUE(parts) << "still there at 2.9 s";
    run(0.2f);
    EXPECT_FALSE(parts) << "removed after 3 s";
    EXPECT_EQ((*tw)->errorCount(), 0);
}

TEST_F(Breaking, AnExplosionThrowsThePartsByItsForce) {
    crate({0.f, 0.f, 0.f});
    const glm::vec3 centre(-2.f, 0.f, 0.f);
    // Unlike the blow's impulse, this force needs a physics step before it shows as velocity,
    // hence the single step before the checks.
    explosion->Activate(centre, 400.f, 4.f);
    explosion->Activate(glm::vec3(0.f));
    EXPECT_EQ(activations, 1);
    steps(1);

    // One step of gravity is taken off so that only the explosion's share is compared.
    const glm::vec3 gravity = (*tw)->module<eng::PhysicsWorld>()->gravity() * effects_test::kStep;
    // Left is 1.5 from the centre, right 2.5: 400 N x (1 - d / 4) on 2 kg for one step.
    EXPECT_LT(glm::distance(velocity(left) - gravity, glm::vec3(400.f * (1.f - 1.5f / 4.f) / 2.f * 0.02f, 0.f, 0.f)), 0.05f);
    // Left gets 400 x 0.625 = 250 N, which is 2.5 m/s after one step; right gets 400 x 0.375 = 150
    // N, which is 1.5 m/s.
    EXPECT_LT(glm::distance(velocity(right) - gravity, glm::vec3(400.f * (1.f - 2.5f / 4.f) / 2.f * 0.02f, 0.f, 0.f)), 0.05f);
}

}  // namespace

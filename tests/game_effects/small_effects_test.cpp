// The small animators: pop-in, pulse, circling, footprint heading, self-removal, keyboard drive.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/effects/circle_mover_effect.h"
#include "game/effects/size_scaler.h"
#include "tests/game_effects/effects_fixture.h"

namespace {

using effects_test::EffectsTest;

class SmallEffects : public EffectsTest {
protected:
    eng::Object& object(glm::vec3 scale = glm::vec3(1.f)) {
        eng::Object* o = (*tw)->activeScene()->createObject("Thing");
        o->transform().setLocalScale(scale);
        return *o;
    }
    // Frames of 1/60 s, the tween's own pace.
    void frames(int n) { tw->frames(n); }
};

TEST_F(SmallEffects, SizeScalerPopsFromATenthPastTheScaleAndSettlesLinearly) {
    eng::Object& o = object(glm::vec3(2.f));
    // The small starting scale is set inside this call, so it can be checked before a frame has
    // run.
    o.addComponent<bw::SizeScaler>()->DoTargetSize();
    EXPECT_EQ(o.transform().localScale(), glm::vec3(0.1f));
    // (frames since the call, scale): 0.1 -> 2.8 over 0.5 s, then -> 2 over 0.2 s.
    const std::pair<int, float> expected[] = {{15, 1.45f}, {30, 2.8f}, {36, 2.4f}, {42, 2.f}, {90, 2.f}};
    // The table holds frames counted from the call, while frames() advances by a difference.
    // Keeping the count already run turns 15, 30, 36, 42, 90 into runs of 15, 15, 6, 6 and 48
    // frames.
    int done = 0;
    for (auto [at, scale] : expected) {
        frames(at - done);
        done = at;
        SCOPED_TRACE(at);
        // Frame 15 is half of the 30-frame rise, 0.1 + 2.7 / 2 = 1.45, and frame 36 is half of the
        // 12-frame fall from 2.8 to 2. The row at 90 shows that the scale then stays put.
        EXPECT_LT(glm::distance(o.transform().localScale(), glm::vec3(scale)), 2e-3f);
    }
}

TEST_F(SmallEffects, SizeChangedAnimationPulsesToAUniformPartOfTheHorizontalScaleForever) {
    // The three axes differ, so a pulse that scaled each axis by itself could not pass for one
    // that goes to a uniform size.
    content.write("templates/pulse.json", R"({"root": {"name": "Pulse", "scale": [2, 1, 3],
        "components": [{"type": "SizeChangedAnimation"}]}})");
    eng::Object& o = spawn("templates/pulse.json");
    frames(1);  // its first frame starts the pulse; the tween moves from the next one
    // The peak is 1.07 times the x scale of 2, on every axis: y grows from 1 to 2.14 while z
    // shrinks from 3 to 2.14.
    const glm::vec3 start(2.f, 1.f, 3.f), peak(2.14f);
    // One pulse takes 84 frames, 42 out and 42 back. Frame 840 is the end of the tenth pulse,
    // where an error that built up from pulse to pulse would show.
    const std::pair<int, glm::vec3> expected[] = {
        {21, start + (peak - start) * 0.5f}, {42, peak}, {84, start}, {126, peak}, {42 * 20, start}};
    int done = 0;
    for (auto [at, scale] : expected) {
        frames(at - done);
        done = at;
        SCOPED_TRACE(at);
        EXPECT_LT(glm::distance(o.transform().localScale(), scale), 2e-3f);
    }
}

TEST_F(SmallEffects, CircleMoverTurnsAboutTheCentresForwardAxisByScaledTime) {
    // The speed is in degrees per second: 90 gives the quarter turn that the test expects after 60
    // frames.
    content.write("templates/orb.json", R"({"root": {"name": "Orb", "components": [
        {"type": "CircleMoverEffect", "_angularSpeed": 90}]}})");
    eng::Object& centre = object();
    // The orb starts two units to the right of this point, so the circle has a radius of 2.
    centre.transform().setPosition({1.f, 1.f, 0.f});
    eng::Object& orb = spawn("templates/orb.json", {3.f, 1.f, 0.f});
    frames(30);
    EXPECT_EQ(orb.transform().position(), glm::vec3(3.f, 1.f, 0.f)) << "no centre, no circling";

    orb.getComponent<bw::CircleMoverEffect>()->Init(&centre);
    frames(60);  // a quarter turn about +Z: from the centre's right to above it
    EXPECT_LT(glm::distance(orb.transform().position(), glm::vec3(1.f, 3.f, 0.f)), 1e-3f);
    EXPECT_LT(glm::distance(orb.transform().right(), glm::vec3(0.f, 1.f, 0.f)), 1e-3f) << "its rotation turns too";

    (*tw)->time().setTimeScale(0.5f);
    centre.transform().setEulerAngles({0.f, 90.f, 0.f});  // forward is now +X
    // Back above the centre at a distance of 2, so the second turn starts from an exact offset and
    // not from the result of the first.
    orb.transform().setPosition({1.f, 3.f, 0.f});
    frames(120);  // half speed for 2 s: another quarter turn, now about +X
    // A quarter turn about +X takes the offset (0, 2, 0) to (0, 0, 2). Added to the centre (1, 1,
    // 0), that is (1, 1, 2).
    EXPECT_LT(glm::distance(orb.transform().position(), glm::vec3(1.f, 1.f, 2.f)), 1e-3f);
}

TEST_F(SmallEffects, FootTrailsTakeTheHeading) {
    // The setter lists its particle systems by the names of the two children, and both have to
    // receive the heading.
    content.write("templates/feet.json", R"({"root": {"name": "Feet",
        "components": [{"type": "FootTrailRotationSetter", "_footTrailsEffects": ["Left", "Right"]}],
        "children": [{"name": "Left", "components": [{"type": "ParticleSystem", "renderMode": "Horizontal"}]},
                     {"name": "Right", "components": [{"type": "ParticleSystem", "renderMode": "Horizontal"}]}]}})");
    eng::Object& feet = spawn("templates/feet.json");
    // 225 is past the half turn, so a heading folded into -180 to 180 would arrive as -135 and
    // fail.
    for (float heading : {0.f, 90.f, 225.f}) {
        feet.transform().setEulerAngles({0.f, heading, 0.f});
        // The setter needs a frame to carry the new rotation over to the particle systems.
        frames(1);
        for (const char* side : {"Left", "Right"})
            EXPECT_NEAR(feet.find(side)->getComponent<eng::ParticleSystem>()->startRotation, heading, 1e-3f) << side;
    }
}

TEST_F(SmallEffects, SelfDestroyerRemovesItsObjectAfterItsDelayOfGameTime) {
    content.write("templates/spent.json", R"({"root": {"name": "Spent", "components": [{"type": "SelfDestroyer", "_delay": 0.5}]}})");
    eng::ObjectRef spent = &spawn("templates/spent.json");
    (*tw)->time().setTimeScale(0.5f);
    run(0.98f);  // 0.49 s of game time
    EXPECT_TRUE(spent);
    // Real time is now 1.08 s, which at half speed is 0.54 s of game time and past the delay of
    // 0.5. A timer on real time would have removed the object before the first check.
    run(0.1f);
    EXPECT_FALSE(spent);
}

TEST_F(SmallEffects, RagdollTestDrivesItsBodyWithTheAxes) {
    // The "." makes the object's own body the driven one. A kinematic body is not pulled by
    // gravity, so the axes alone account for its movement.
    content.write("templates/dummy.json", R"({"root": {"name": "Dummy", "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider"},
        {"type": "RagdollTest", "_rigidbody": "."}]}})");
    eng::Object& dummy = spawn("templates/dummy.json", {0.f, 2.f, 0.f});
    // One event serves both axes: the type stays, and only the name and value change before it is
    // handled again.
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::Axis;
    e.axis = "Horizontal";
    e.value = 1.f;
    (*tw)->input().handle(e);
    e.axis = "Vertical";
    e.value = -0.5f;
    (*tw)->input().handle(e);
    // Both axis values have to hold over all five steps, as no further event is sent. Full
    // Horizontal moves x by 10 * 0.1 = 1, and Vertical at -0.5 lowers y from 2 to 1.5.
    steps(5);  // 0.1 s at 10 units per second
    EXPECT_LT(glm::distance(dummy.transform().position(), glm::vec3(1.f, 1.5f, 0.f)), 1e-4f);
}

}  // namespace

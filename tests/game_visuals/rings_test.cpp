// The buff rings built in code: the shields' show (grow for 1.5 s, turn for 4 s, shrink from
// 1.5 s on), rotations that share their clock, and the spheres' show in its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/abilities/effect_buff_armor.h"
#include "game/abilities/effect_shperes.h"
#include "game/abilities/transformable_of_shields.h"
#include "game/abilities/transformable_of_spheres.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace {

using game_testing::setField;

// Plays the shield and sphere ring animations in a running world and samples piece scale, ring
// yaw, trails and particle bursts at chosen moments. A ring is built on an inactive holder, given
// its components and fields, and then activated, so the components start with their wiring in
// place. From there runFor moves time on and the expectations look between two steps of the show.
// Times add up through a test: changing one runFor shifts the checks after it.
class Rings : public game_testing::GameTest {
protected:
    Rings() { startWorld(); }

    // "Ring" with `count` children at scale 0, inactive for wiring.
    eng::Object& ring(int count, glm::vec3 position = glm::vec3(0.f)) {
        // The fixed name matters: tests wire fields to this object by the path "Ring" and to its
        // pieces by "Ring/Piece0" and so on.
        eng::Object* holder = scene->createObject("Ring");
        holder->setActive(false);
        holder->transform().setPosition(position);
        for (int i = 0; i < count; ++i) {
            eng::Object* child = scene->createObject("Piece" + std::to_string(i), holder);
            // The pieces share one spot, since the tests look at scale, height and the holder's
            // yaw, not at spacing round the ring.
            child->transform().setLocalPosition({0.f, 0.f, 1.f});
            child->transform().setLocalScale(glm::vec3(0.f));
        }
        return *holder;
    }
    static float scaleOf(const eng::Object& o) { return o.transform().localScale().x; }
    // The result is in degrees. The turns tested end at 120 at most, short of the half turn where
    // an Euler angle may change sign.
    static float yaw(const eng::Object& o) { return eng::toEuler(o.transform().localRotation()).y; }
};

TEST_F(Rings, TheShieldsGrowTurnForFourSecondsAndShrinkFromOneAndAHalf) {
    eng::Object& holder = ring(4);
    auto* shields = holder.addComponent<bw::TransformableOfShields>();
    // The turn rate is this rotation times the speed: 20 * 1.5 = 30 degrees a second, which gives
    // 60 degrees at 2 s and 120 when the turn ends at 4 s.
    setField(*shields, "_rotation", {0.f, 20.f, 0.f});
    setField(*shields, "_speedRotation", 1.5f);  // 30 degrees a second
    auto* buff = holder.addComponent<bw::EffectBuffArmor>();
    setField(*buff, "_transformableOfShields", "Ring");
    holder.setActive(true);  // the armour pick

    // Sampled 0.1 s before the shrink begins at 1.5 s, so the pieces are close to their largest.
    runFor(1.4f);
    for (const auto& piece : holder.children()) EXPECT_GT(scaleOf(*piece), 0.95f);
    runFor(0.6f);  // 2 s: shrinking since 1.5 s, for 1 s
    EXPECT_LT(scaleOf(*holder.child(0)), 0.9f);
    EXPECT_GT(scaleOf(*holder.child(0)), 0.f);
    EXPECT_NEAR(yaw(holder), 60.f, 1.f);
    // 2.6 s in: the 1 s shrink ended at 2.5 s. The check is for zero itself, so the shrink has to
    // land on it, not just come near.
    runFor(0.6f);
    for (const auto& piece : holder.children()) EXPECT_FLOAT_EQ(scaleOf(*piece), 0.f);
    runFor(2.f);  // 4.6 s: the turn is over
    // A turn still running at 4.6 s would read 4.6 * 30 = 138 degrees, far outside the tolerance
    // of 1.
    EXPECT_NEAR(yaw(holder), 120.f, 1.f);
    EXPECT_FLOAT_EQ(shields->ElapsedTime(), 0.f) << "ready for the next turn";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(Rings, RotationsStartedTogetherShareTheirClockAndTurnFaster) {
    eng::Object& holder = ring(1);
    auto* shields = holder.addComponent<bw::TransformableOfShields>();
    setField(*shields, "_rotation", {0.f, 30.f, 0.f});
    holder.setActive(true);
    frames(1);
    // Two calls in one frame start two rotations on the same component. Each turns the ring by 30
    // degrees a second, so 1 s of play gives 2 * 30 = 60 degrees and moves the common clock on by
    // 2 s.
    shields->Rotate();
    shields->Rotate();
    runFor(1.f);
    EXPECT_NEAR(yaw(holder), 60.f, 1.5f);
    EXPECT_NEAR(shields->ElapsedTime(), 2.f, 0.05f) << "each adds the frame time";
}

TEST_F(Rings, TheSpheresShowRunsInItsOrder) {
    eng::Object& holder = ring(3, {0.f, 1.f, 0.f});
    std::vector<std::string> trailPaths;
    std::vector<eng::TrailRenderer*> trails;
    for (int i = 0; i < 3; ++i) {
        auto* trail = holder.child(static_cast<size_t>(i))->addComponent<eng::TrailRenderer>();
        // Off from the start, so that a trail found emitting later was switched on by the show.
        trail->setEmitting(false);
        trails.push_back(trail);
        trailPaths.push_back("Ring/Piece" + std::to_string(i));
    }
    auto* spheres = holder.addComponent<bw::TransformableOfSpheres>();
    setField(*spheres, "_trailRenderers", trailPaths);
    eng::Object* show = scene->createObject("Show");
    show->setActive(false);
    std::vector<eng::ParticleSystem*> bursts;
    for (const char* name : {"BlackHole", "Nova", "Tornado"}) {
        bursts.push_back(scene->createObject(name, show)->addComponent<eng::ParticleSystem>());
        // Otherwise the systems would start when Show is activated, and the check at 0.3 s that
        // the burst is not yet playing would fail.
        bursts.back()->playOnAwake = false;
        bursts.back()->bursts = {{0.f, 5}};
    }
    auto* effect = show->addComponent<bw::EffectShperes>();
    // Kept disabled while the objects are activated, so that enabling it further down is the zero
    // from which the show's times count.
    effect->setEnabled(false);
    setField(*effect, "_particleBlackHole", "Show/BlackHole");
    setField(*effect, "_particleNovaBomb", "Show/Nova");
    setField(*effect, "_particleTornado", "Show/Tornado");
    setField(*effect, "_transformableOfSpheres", "Ring");
    holder.setActive(true);
    show->setActive(true);
    frames(1);

    // One digit per trail in piece order: "011" means that piece 0 is off and pieces 1 and 2 are
    // emitting.
    auto emitting = [&] {
        std::string s;
        for (auto* t : trails) s += t->emitting() ? '1' : '0';
        return s;
    };
    effect->setEnabled(true);
    // The trails come on at 0.2, 0.7 and 1.2 s, so at 0.3 s the first is alone.
    runFor(0.3f);
    EXPECT_EQ(emitting(), "100") << "trails from 0.2 s, 0.5 s apart";
    EXPECT_GT(scaleOf(*holder.child(0)), 0.3f);
    EXPECT_FLOAT_EQ(scaleOf(*holder.child(1)), 0.f) << "the second grows from 0.5 s";
    // The ring sits at height 1 and the bob has run for 0.3 of its 1.5 s: 1 + 0.4 * 0.3 / 1.5 =
    // 1.08.
    EXPECT_NEAR(holder.child(0)->transform().position().y, 1.08f, 0.02f) << "bobbing up 0.4 in 1.5 s";
    EXPECT_FALSE(bursts[0]->isPlaying());
    runFor(0.5f);  // 0.8 s
    EXPECT_GT(scaleOf(*holder.child(1)), 0.f);
    EXPECT_FLOAT_EQ(scaleOf(*holder.child(2)), 0.f);
    for (auto* b : bursts) EXPECT_TRUE(b->isPlaying()) << "the bursts at 0.75 s";
    runFor(0.5f);  // 1.3 s: trail 2 on at 1.2 s, trail 0 off at 1.2 s (stopping from 1 s, after 0.2 s)
    EXPECT_EQ(emitting(), "011");
    runFor(1.f);  // 2.3 s
    EXPECT_EQ(emitting(), "000");
    EXPECT_LT(scaleOf(*holder.child(0)), 0.4f) << "shrinking since 1.75 s";
    runFor(0.6f);  // 2.9 s
    for (const auto& piece : holder.children()) EXPECT_FLOAT_EQ(scaleOf(*piece), 0.f);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace

// The equipment pops on pieces built in code: boots, clothing and the staff grow quickly and
// settle, boots and staff burst 0.2 s in, and the sword shows its new blade at once before its
// squeeze. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/cosmetics/boots.h"
#include "game/cosmetics/item_of_clothing.h"
#include "game/cosmetics/staff.h"
#include "game/cosmetics/swords_switcher.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace {

using game_testing::setField;

// Makes single pieces without the hero and steps them frame by frame, so that sizes and bursts can
// be checked at exact moments. Each test builds its piece inactive, sets the fields, and only then
// activates it.
class Equipment : public game_testing::GameTest {
protected:
    Equipment() { startWorld(); }

    // `name` with a still burst "<name>/Burst" below it; left inactive for wiring.
    eng::Object& piece(const char* name) {
        eng::Object* o = scene->createObject(name);
        o->setActive(false);
        // The fixture keeps one burst, so a second call to piece would replace the pointer to the
        // first.
        burst = scene->createObject("Burst", o)->addComponent<eng::ParticleSystem>();
        // Without this the burst could start when the piece is activated, and the checks for its
        // moment would mean nothing.
        burst->playOnAwake = false;
        burst->bursts = {{0.f, 10}};
        return *o;
    }
    glm::vec3 scaleOf(const eng::Object& o) const { return o.transform().localScale(); }

    eng::ParticleSystem* burst = nullptr;
};

TEST_F(Equipment, BootsPopToTwoAndAHalfAndSettleWithABurstAtAFifthOfASecond) {
    eng::Object& boot = piece("Boot");
    auto* boots = boot.addComponent<bw::Boots>();
    // Disabled before the boot is activated, so that the pop waits for the setEnabled below and
    // the frames can be counted from there.
    boots->setEnabled(false);
    setField(*boots, "_particleSystem", "Boot/Burst");
    boot.setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(scaleOf(boot).x, 1.f) << "nothing while disabled";

    boots->setEnabled(true);
    frames(11);  // 0.183 s
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_GT(scaleOf(boot).x, 2.3f);
    // The twelfth frame is 12/60 = 0.2 s, the peak. The burst is looked for one frame later, as it
    // need not show in the very frame that reaches the peak.
    frames(1);  // 0.2 s
    EXPECT_NEAR(scaleOf(boot).x, 2.5f, 0.01f);
    EXPECT_EQ(scaleOf(boot), glm::vec3(scaleOf(boot).x)) << "uniform";
    frames(1);
    EXPECT_TRUE(burst->isPlaying());
    // 12 + 1 + 5 = 18 frames, or 0.3 s: the way down takes half as long as the way up.
    frames(5);  // 0.3 s
    EXPECT_NEAR(scaleOf(boot).x, 1.f, 0.01f);

    // Enabled again while enabled: nothing replays.
    runFor(1.f);
    boots->setEnabled(true);
    // In a replay this moment would lie on the way up to 2.5, so a scale of exactly 1 rules one
    // out.
    runFor(0.15f);
    EXPECT_FLOAT_EQ(scaleOf(boot).x, 1.f);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(Equipment, ClothingPopsEachTimeItIsPutOn) {
    eng::Object* cape = scene->createObject("Cape");
    cape->setActive(false);
    auto* clothing = cape->addComponent<bw::ItemOfClothing>();
    frames(1);
    // The second round shows that taking the piece off readies it for another pop, even with no
    // frame between Disable and Enable.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        clothing->Enable();
        EXPECT_TRUE(cape->activeSelf());
        runFor(0.2f);
        EXPECT_NEAR(scaleOf(*cape).x, 2.5f, 0.01f);
        runFor(0.1f);
        EXPECT_NEAR(scaleOf(*cape).x, 1.f, 0.01f);
        clothing->Disable();
        EXPECT_FALSE(cape->activeSelf());
    }
}

TEST_F(Equipment, TheStaffGrowsAndSettlesAxisByAxis) {
    eng::Object& staffObject = piece("Staff");
    staffObject.transform().setLocalScale(glm::vec3(0.f));  // not there until picked
    auto* staff = staffObject.addComponent<bw::Staff>();
    staff->setEnabled(false);
    setField(*staff, "_particleSystem", "Staff/Burst");
    // A different peak for each axis makes swapped axes show. Of the resting sizes only y is set,
    // so x and z must settle at 1 by default.
    setField(*staff, "_maxValueScaleX", 2.f);
    setField(*staff, "_maxValueScaleY", 3.f);
    setField(*staff, "_maxValueScaleZ", 4.f);
    setField(*staff, "_minValueScaleY", 0.5f);
    staffObject.setActive(true);
    frames(1);

    staff->setEnabled(true);
    runFor(0.2f);
    const glm::vec3 grown = scaleOf(staffObject);
    EXPECT_NEAR(grown.x, 2.f, 0.01f);
    EXPECT_NEAR(grown.y, 3.f, 0.01f);
    EXPECT_NEAR(grown.z, 4.f, 0.01f);
    // As with the boots, the burst is looked for one frame after the peak at 0.2 s.
    frames(1);
    EXPECT_TRUE(burst->isPlaying());
    runFor(0.1f);
    const glm::vec3 settled = scaleOf(staffObject);
    EXPECT_NEAR(settled.x, 1.f, 0.01f);
    EXPECT_NEAR(settled.y, 0.5f, 0.01f);
    EXPECT_NEAR(settled.z, 1.f, 0.01f);
    EXPECT_EQ(errors(), 0) << logText();
}

class SwordSwitch : public Equipment {
protected:
    // A blade "Blade" scaled (0.1, 0.05, 1), with a switcher placed disabled: squeezed to
    // (0.05, 0.02, 0.5) over 0.2 s, swollen to (0.2, 0.1, 1.5) over 0.1 s, back over 0.1 s.
    SwordSwitch() {
        eng::Object& bladeObject = piece("Blade");
        bladeObject.transform().setLocalScale({0.1f, 0.05f, 1.f});
        blade = bladeObject.addComponent<eng::MeshRenderer>();
        blade->setMesh("box");
        switcher = bladeObject.addComponent<bw::SwordsSwitcher>();
        // Disabled before activation, so the blade keeps its first mesh until a test asks for the
        // switch.
        switcher->setEnabled(false);
        setField(*switcher, "_targetSwordMesh", "capsule");
        setField(*switcher, "_particleSystem", "Blade/Burst");
        // The first entry spells out std::pair so that the type of the list can be deduced; the
        // others are converted to it.
        for (auto [field, value] : {std::pair{"_minValueX", 0.05f}, {"_minValueY", 0.02f}, {"_minValueZ", 0.5f},
                                    {"_maxValueX", 0.2f}, {"_maxValueY", 0.1f}, {"_maxValueZ", 1.5f},
                                    {"_durationOfScalingToMinValue", 0.2f}, {"_durationOfScalingToMaxValue", 0.1f},
                                    {"_durationOfScalingToStartValue", 0.1f}})
            setField(*switcher, field, value);
        bladeObject.setActive(true);
        frames(1);
    }
    glm::vec3 bladeScale() const { return blade->transform().localScale(); }
    // The tolerance is tighter than the 0.01 used for the other pieces because the squeezed blade
    // is only 0.02 thick.
    static void expectNear(glm::vec3 actual, glm::vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    eng::MeshRenderer* blade = nullptr;
    bw::SwordsSwitcher* switcher = nullptr;
};

TEST_F(SwordSwitch, TheNewBladeShowsAtOnceThenTheBladeSqueezesSwellsAndComesBack) {
    EXPECT_EQ(blade->meshName(), "box") << "placed disabled, it waits for its ability";
    switcher->Switch();
    EXPECT_EQ(blade->meshName(), "capsule") << "before any frame";
    EXPECT_TRUE(burst->isPlaying());
    // The squeeze lasts 0.2 s, but the swell starts only at 0.4 s, so at 0.35 s the blade rests at
    // its smallest. The next checks, at 0.55 s and 0.8 s, likewise come after a stage has ended:
    // the swell is done by 0.5 s and the way back by 0.7 s.
    runFor(0.35f);
    expectNear(bladeScale(), {0.05f, 0.02f, 0.5f});
    runFor(0.2f);  // the swell started at 0.4 s
    expectNear(bladeScale(), {0.2f, 0.1f, 1.5f});
    runFor(0.25f);  // the way back started at 0.6 s
    expectNear(bladeScale(), {0.1f, 0.05f, 1.f});
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(SwordSwitch, EnablingSwitchesOnceAndSwitchReplaysEverything) {
    switcher->setEnabled(true);
    EXPECT_EQ(blade->meshName(), "capsule");
    runFor(1.f);
    // Putting the old mesh back serves as a marker: it stays if enabling an enabled switcher does
    // nothing, and it is replaced if the switch runs again.
    blade->setMesh("box");
    switcher->setEnabled(true);  // already enabled
    EXPECT_EQ(blade->meshName(), "box");
    switcher->Switch();
    EXPECT_EQ(blade->meshName(), "capsule");
    // Between the end of the squeeze at 0.2 s and the swell at 0.4 s, so the small size shows that
    // Switch restarted the scaling and not just the mesh.
    runFor(0.3f);
    expectNear(bladeScale(), {0.05f, 0.02f, 0.5f});
}

}  // namespace

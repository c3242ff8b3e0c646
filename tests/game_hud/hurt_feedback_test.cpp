// The hero's hurt, as the sandbox shows it: a flash at the screen's edges on each hit (none when
// the player switched flashes off), the health lost as a red number over him, a lasting glow while
// his health is low, and nothing at all for a raise of his maximum health.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/text.h"
#include "game/effects/pop_up_text.h"
#include "game/player/player.h"
#include "game/ui/hurt_feedback.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

// Loads the shipped sandbox and takes the hero and the feedback component from it, so the tests
// hit the real hero and read the edge alpha and the number texts that follow. Every test calls
// open first, since the pointers are null until then.
class HurtFeedbackTest : public testing::Test {
protected:
    void open(bool flashes) {
        // The setting is written before the scene loads, so the feedback finds it in place from
        // its first frame. With flashes on, the key is left alone and the default applies.
        if (!flashes) tw->settings().setInt(bw::HurtFeedback::kFlashesKey, 0);
        scene = &tw->loadSceneNow("sandbox");
        tw.frames(2);
        hero = scene->find("Hero")->getComponent<bw::Player>();
        feedback = scene->find("HurtFeedback")->getComponent<bw::HurtFeedback>();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(feedback, nullptr);
    }
    void hit(float damage) {
        bool isDie = false;
        hero->TryTakeDamage(damage, hero->transform().position(), isDie, false, bw::DamageCause::Arrow);
    }
    // The texts of the damage numbers now over the hero.
    std::vector<std::string> numbersOverHero() const {
        std::vector<std::string> texts;
        // A number already marked for destruction can still be among the hero's children, so it is
        // left out.
        for (bw::PopUpText* number : hero->object().getComponentsInChildren<bw::PopUpText>(false))
            if (!number->object().isDestroying())
                texts.push_back(number->object().find("Label")->getComponent<eng::Text>()->text);
        return texts;
    }

    TestWorld tw;
    eng::Scene* scene = nullptr;
    bw::Player* hero = nullptr;
    bw::HurtFeedback* feedback = nullptr;
};

TEST_F(HurtFeedbackTest, AHitFlashesTheEdgesAtOnceAndShowsTheHealthItTookOverHim) {
    open(true);
    EXPECT_EQ(feedback->EdgeAlpha(), 0.f);
    hit(12.f);
    tw.frames(1);
    EXPECT_GT(feedback->EdgeAlpha(), 0.5f) << "seen in the frame of the hit";
    EXPECT_EQ(numbersOverHero(), std::vector<std::string>{"12"});
    // With the frame already run this makes 31 after the hit, about half a second at 60 a second.
    tw.frames(30);
    EXPECT_EQ(feedback->EdgeAlpha(), 0.f) << "gone within half a second";
    EXPECT_EQ(tw->errorCount(), 0);
}

TEST_F(HurtFeedbackTest, WithFlashesSwitchedOffTheHitStillShowsItsNumberButNoFlash) {
    open(false);
    hit(12.f);
    tw.frames(1);
    EXPECT_EQ(feedback->EdgeAlpha(), 0.f);
    EXPECT_EQ(numbersOverHero(), std::vector<std::string>{"12"});
}

// The parameter is the flashes setting handed to open: the low-health glow must hold with flashes
// on and off alike.
class LowHealth : public HurtFeedbackTest, public testing::WithParamInterface<bool> {};

TEST_P(LowHealth, KeepsAGlowAtTheEdgesUntilHeFalls) {
    open(GetParam());
    // Three quarters of the maximum leaves him a quarter: low, but still standing.
    hit(hero->MaxHealth() * 0.75f);
    // A second outlasts the flash of the hit, so the alpha sampled below is the glow alone.
    tw.frames(60);
    EXPECT_TRUE(feedback->IsWarningLowHealth());
    // Keeps the smallest alpha of 60 frames in a row, so a single dark frame fails the test even
    // if the glow varies.
    float least = 1.f;
    for (int i = 0; i < 60; ++i) {
        tw.frames(1);
        least = std::min(least, feedback->EdgeAlpha());
    }
    EXPECT_GT(least, 0.1f) << "never dark while his health is low";
    hit(hero->MaxHealth());
    tw.frames(60);
    EXPECT_FALSE(feedback->IsWarningLowHealth()) << "no warning over the fallen";
}

INSTANTIATE_TEST_SUITE_P(Flashes, LowHealth, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_F(HurtFeedbackTest, ARaiseOfHisMaximumHealthIsNoHit) {
    open(true);
    // The upgrade changes his health without a blow. One frame is enough to tell, as a real hit
    // already shows its flash and number by then.
    hero->UpgradeStat(bw::Stats::Health);
    tw.frames(1);
    EXPECT_EQ(feedback->EdgeAlpha(), 0.f);
    EXPECT_TRUE(numbersOverHero().empty());
}

}  // namespace

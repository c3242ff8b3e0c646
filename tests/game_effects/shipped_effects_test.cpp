// The effect templates the game ships: each loads and runs, and the spent clones end by themselves.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/effects/pop_up_text.h"
#include "tests/support/test_world.h"

namespace {

class ShippedEffects : public ::testing::Test {
protected:
    // The tests go through activeScene(), so the scene is asked for here, before a test body can
    // spawn anything into it.
    ShippedEffects() { tw.scene(); }
    eng::Object& spawn(const std::string& path, eng::Object* parent = nullptr) {
        auto t = tw->content().loadTemplate(path);
        // glm::quat takes w first, so this is the identity rotation. The height of 1 is the base
        // to which the damage number test adds its 2.3.
        return *tw->activeScene()->instantiate(*t->root, glm::vec3(0.f, 1.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f), parent);
    }
    testing_support::TestWorld tw;  // the game's own content folder
};

TEST_F(ShippedEffects, EveryEffectTemplateLoadsAndRuns) {
    for (const char* path : {"templates/effects/blood_burst.json", "templates/effects/damage_number.json",
                             "templates/effects/ragdoll_part.json"}) {
        SCOPED_TRACE(path);
        // The returned object is not kept. All three effects stay in the scene and run side by
        // side in the frames below.
        EXPECT_NO_THROW(spawn(path));
    }
    tw.frames(10);
    EXPECT_EQ(tw->errorCount(), 0);
}

TEST_F(ShippedEffects, TheBloodBurstSpraysAndEndsByItself) {
    // A reference that turns false once the object is gone, so the last check can ask about it
    // without touching a dead object.
    eng::ObjectRef burst = &spawn("templates/effects/blood_burst.json");
    tw.frames(3);
    ASSERT_TRUE(burst);
    EXPECT_GT(burst->getComponent<eng::ParticleSystem>()->particleCount(), 0u);
    // With the three frames above this makes 63 frames, slightly more than three seconds at 60
    // frames a second.
    tw.frames(60 * 3);
    EXPECT_FALSE(burst);
}

TEST_F(ShippedEffects, TheDamageNumberShowsItsTextAndEndsByItself) {
    eng::Object* enemy = tw->activeScene()->createObject("Enemy");
    eng::Object& n = spawn("templates/effects/damage_number.json", enemy);
    eng::Ref<bw::PopUpText> number = n.getComponent<bw::PopUpText>();
    number->SetText({1.f, 0.9f, 0.2f, 1.f}, "25");
    EXPECT_EQ(n.getComponentInChildren<eng::Text>()->text, "25");
    EXPECT_NEAR(n.transform().localPosition().y, 1.f + 2.3f, 1e-5f);
    // Stops three frames short of the lifetime, then runs six more, so the end must fall within
    // three frames either side of it. The margin absorbs the fraction lost in the cast to whole
    // frames.
    tw.frames(static_cast<int>(bw::PopUpText::kLifetime * 60.f) - 3);
    EXPECT_TRUE(number);
    tw.frames(6);
    EXPECT_FALSE(number);
    EXPECT_EQ(tw->errorCount(), 0);
}

}  // namespace

// The global slow motion scales the time and the physics step together and restores both.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/spells/slow_mo.h"
#include "tests/game_spell_throw/throw_fixture.h"

namespace throw_test {
namespace {

class SlowMoTest : public ThrowTest {
protected:
    // The object stays inactive until the target scale is written, so the component is activated
    // with the value already in its field. A test that wants a different start scale has to set
    // the clock before calling this.
    bw::SlowMo& make(float targetTimeScale) {
        eng::Object* o = scene->createObject("SlowMo");
        o->setActive(false);
        auto* slowMo = o->addComponent<bw::SlowMo>();
        setField(*slowMo, "_targetTimeScale", targetTimeScale);
        o->setActive(true);
        return *slowMo;
    }
    eng::Time& time() { return (*tw)->time(); }
};

TEST_F(SlowMoTest, HalfSpeedHalvesThePhysicsStepAndSwitchingOffRestoresBoth) {
    ASSERT_FLOAT_EQ(time().fixedDeltaTime(), 0.02f);
    bw::SlowMo& slowMo = make(0.5f);

    slowMo.Activate();
    EXPECT_FLOAT_EQ(time().timeScale(), 0.5f);
    // Activate() without an argument takes the scale from the field, and the physics step follows
    // it: 0.02 s * 0.5 = 0.01 s.
    EXPECT_FLOAT_EQ(time().fixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(slowMo.CurrentTimeScale(), 0.5f);
    frames(1, 0.02f);
    EXPECT_FLOAT_EQ(time().deltaTime(), 0.01f) << "the game's frame time slows with it";

    slowMo.Deactivate();
    EXPECT_FLOAT_EQ(time().timeScale(), 1.f);
    EXPECT_FLOAT_EQ(time().fixedDeltaTime(), 0.02f);
}

TEST_F(SlowMoTest, AnExplicitScaleIsUndoneByDisablingAndTheStartIsWhatItFoundAtCreation) {
    time().setTimeScale(0.8f);
    bw::SlowMo& slowMo = make(0.5f);
    EXPECT_FLOAT_EQ(slowMo.StartTimeScale(), 0.8f);
    EXPECT_FLOAT_EQ(slowMo.CurrentTimeScale(), 0.8f);

    slowMo.Activate(0.25f);
    EXPECT_FLOAT_EQ(time().timeScale(), 0.25f);
    // The step is the 0.02 s base times the absolute scale, 0.02 * 0.25 = 0.005. Scaling it
    // relative to the 0.8 found at creation would give 0.00625 instead.
    EXPECT_FLOAT_EQ(time().fixedDeltaTime(), 0.005f);
    time().setTimeScale(0.1f);  // another writer in between: switching off still goes back

    slowMo.setEnabled(false);
    EXPECT_FLOAT_EQ(time().timeScale(), 0.8f);
    // Disabling brings back the step that belongs to the start scale, 0.02 * 0.8 = 0.016 s, rather
    // than the plain 0.02 s.
    EXPECT_FLOAT_EQ(time().fixedDeltaTime(), 0.02f * 0.8f);
    EXPECT_FLOAT_EQ(slowMo.CurrentTimeScale(), 0.8f);
}

}  // namespace
}  // namespace throw_test

// The restartable countdown and the stand-alone rotation check.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/enemies/rotate_test.h"
#include "game/enemies/timer.h"
#include "tests/game_enemy_states/states_fixture.h"

namespace states_test {
namespace {

class TimerTest : public StatesTest {
protected:
    // Each completed countdown leaves the world time at which it ended, so the tests can check
    // both how often the timer fired and when.
    void SetUp() override {
        timer = scene->createObject("Clock")->addComponent<bw::Timer>();
        timer->TimeCounted.add([this] { counted.push_back(now()); });
    }
    bw::Timer* timer = nullptr;
    std::vector<double> counted;
};

// The default delay is 3 s. Started at 0 and again at 1, the timer would end at 3 or at 4: nothing
// may have fired by 3.9, and exactly one entry must exist by 4.1.
TEST_F(TimerTest, RestartingCountsTheFullDelayFromTheLastStart) {
    EXPECT_TRUE(timer->IsCounted()) << "never started";
    timer->StartCounting();
    EXPECT_FALSE(timer->IsCounted());
    runFor(1.f);
    const double secondStart = now();
    timer->StartCounting();
    runFor(2.9f);
    EXPECT_TRUE(counted.empty()) << "the first countdown was cancelled";
    EXPECT_FALSE(timer->IsCounted());
    runFor(0.2f);
    ASSERT_EQ(counted.size(), 1u);
    // One and a half frames of tolerance, 0.025 s, because the end can only be noticed on a frame.
    EXPECT_NEAR(counted[0] - secondStart, 3.0, 1.5 / 60.0);
    EXPECT_TRUE(timer->IsCounted());
    // Waiting longer than a whole delay shows that the countdown does not repeat.
    runFor(4.f);
    EXPECT_EQ(counted.size(), 1u);
}

TEST_F(TimerTest, StoppingIsSilentAndANewDelayCountsFromTheNextStart) {
    timer->StartCounting();
    runFor(1.f);
    timer->StopCounting();
    // IsCounted is true whenever no countdown runs, so it does not prove that one was completed.
    EXPECT_TRUE(timer->IsCounted());
    runFor(4.f);
    EXPECT_TRUE(counted.empty());
    timer->StopCounting();  // with nothing running
    EXPECT_TRUE(timer->IsCounted());

    timer->SetDelay(0.5f);
    const double start = now();
    timer->StartCounting();
    runFor(1.f);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_NEAR(counted[0] - start, 0.5, 1.5 / 60.0);
}

TEST_F(StatesTest, RotateTestTurnsNinetyDegreesAboutItsUpOverThreeSeconds) {
    eng::Object* o = scene->createObject("Spinner");
    o->transform().setEulerAngles({0.f, 30.f, 0.f});
    o->addComponent<bw::RotateTest>();
    runFor(1.5f);
    const float halfway = o->transform().eulerAngles().y;
    // The halfway bounds only require the turn to be under way, at least 5 degrees from either
    // end, and do not fix its curve. The end is 30 + 90 = 120, read at 3.1 s.
    EXPECT_GT(halfway, 35.f);
    EXPECT_LT(halfway, 115.f);
    runFor(1.6f);
    EXPECT_NEAR(o->transform().eulerAngles().y, 120.f, 0.1f);
}

}  // namespace
}  // namespace states_test

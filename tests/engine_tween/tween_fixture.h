#pragma once
// A world with one object and a float to tween, stepped in quarter seconds so times are exact.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/tween/tween_kinds.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_world.h"

namespace tween_test {

struct TweenFixture : ::testing::Test {
    testing_support::TestWorld tw;
    eng::Scene& scene = tw.scene();
    eng::Object* obj = scene.createObject("Mover");
    float v = 0.f;

    eng::Tween valueTo(float to, float duration) {
        return eng::tween::value(*tw, [this] { return v; }, [this](float x) { v = x; }, to, duration)
            .setEase(eng::Ease::Linear);
    }
    void quarters(int n) { tw.frames(n, 0.25f); }
    eng::Tweens& tweens() { return *tw->module<eng::Tweens>(); }
};

}  // namespace tween_test

#pragma once
// Effects built from small template files in a temporary content folder (with the game's fonts,
// so world-space labels can be laid out), in a TestWorld stepped at the physics step length.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "tests/game_support/game_test.h"

namespace effects_test {

// One physics step per frame, so a force added between frames acts exactly once in the next one.
inline constexpr float kStep = 0.02f;

// A blood burst stand-in: a marker object that ends itself like the real one.
inline constexpr const char* kBloodTemplate = "templates/blood.json";

class EffectsTest : public game_testing::GameTest {
protected:
    EffectsTest();
    // Frames of kStep seconds.
    void steps(int n) { frames(n, kStep); }
    // Seconds of game time at kStep per frame, rounded up to whole frames.
    void run(float seconds);
};

}  // namespace effects_test

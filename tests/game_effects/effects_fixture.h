#pragma once
// Effects built from small template files in a temporary content folder (with the game's fonts,
// so world-space labels can be laid out), in a TestWorld stepped at the physics step length.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "tests/support/test_world.h"

namespace effects_test {

// One physics step per frame, so a force added between frames acts exactly once in the next one.
inline constexpr float kStep = 0.02f;

// A blood burst stand-in: a marker object that ends itself like the real one.
inline constexpr const char* kBloodTemplate = "templates/blood.json";

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest();
    void write(const std::string& relative, const std::string& text) const;
    // A clone of the template file at `position` (identity rotation), as a scene root.
    eng::Object& spawn(const std::string& templatePath, glm::vec3 position = glm::vec3(0.f));
    // Frames of kStep seconds.
    void steps(int n) { tw->frames(n, kStep); }
    // Seconds of game time at kStep per frame, rounded up to whole frames.
    void run(float seconds);
    // Roots of the active scene with that name.
    std::vector<eng::Object*> roots(const std::string& name) const;

    testing_support::TempDir content;
    std::unique_ptr<testing_support::TestWorld> tw;
};

}  // namespace effects_test

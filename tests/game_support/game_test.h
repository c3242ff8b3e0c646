#pragma once
// The base of the game's scene tests: a temporary content folder, a TestWorld over it, and the
// stepping and reading helpers every group uses. Frames are 1/60 s unless a test says otherwise.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "tests/game_support/content_dir.h"
#include "tests/game_support/input_feed.h"
#include "tests/support/test_world.h"

namespace game_testing {

class GameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    // The world over `contentDir` (this test's content folder when empty), with no scene yet.
    void openWorld(uint64_t seed = 1, const std::filesystem::path& contentDir = {});
    // openWorld, then an empty active scene to build in.
    void startWorld(uint64_t seed = 1, const std::filesystem::path& contentDir = {});
    // The world over the game's own content folder, with no scene yet.
    void openShippedWorld(uint64_t seed = 1);

    void frames(int n, float dt = kFrame) { tw->frames(n, dt); }
    // Frames until `seconds` of game time have passed.
    void runFor(float seconds);
    // Frames (at most maxSeconds of game time) until done() holds after a frame.
    bool runUntil(const std::function<bool()>& done, float maxSeconds);
    double now() const;
    // Frames as the app runs them: each begins the input's frame and delivers what `input`
    // queued for it before the step.
    void playFrames(int n = 1, float dt = kFrame);
    // A press at a window pixel (origin top-left) played for a frame, then its release for one.
    void tap(glm::vec2 windowPixel);
    // The window pixel (origin top-left) at the centre of a UI element.
    glm::vec2 centreOnScreen(eng::Object& element);
    int errors() const;
    // The log so far, one line each (errors the engine caught show there).
    std::string logText() const;

    // Roots of the active scene with that name that are not being destroyed.
    std::vector<eng::Object*> roots(const std::string& name) const;
    // A copy of the template file at `position`, unrotated, as a root of the active scene.
    eng::Object& spawn(const std::string& templatePath, glm::vec3 position = glm::vec3(0.f));
    // A static box collider `size` across, centred at `position`: a floor, a wall, a crate.
    eng::Object& makeBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0,
                         bool trigger = false);

    ContentDir content;
    // Fixtures whose journals outlive the world reset this in their destructor.
    std::unique_ptr<testing_support::TestWorld> tw;
    eng::Scene* scene = nullptr;  // the scene startWorld made
    InputFeed input;              // for the next played frame
};

}  // namespace game_testing

// Posing parts: keyframe interpolation, blends between states, rest poses.
#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/engine_anim/anim_fixture.h"

namespace anim_test {
namespace {

// Returns a distance to compare with a tolerance, since interpolated floats rarely land exactly on
// the expected value.
float near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

TEST_F(AnimFixture, KeysAreInterpolatedOnTheNamedPart) {
    body->transform().setLocalPosition({0, 1, 0});
    // Each key is a time followed by x, y, z. The two tracks have different key times, so each
    // must find its own pair of keys. The clip does not loop.
    playing(R"({"length": 1, "tracks": {"Body/Arm": {
        "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]],
        "position": [[0.5, 0, 0, 0], [1, 0, 2, 0]]}}})");
    // Clip time is now 0.5: the rotation is halfway between its keys, at 45 degrees, while the
    // position has only reached its first key.
    frames(2, 1.f / 4);
    EXPECT_LT(eng::angleBetween(arm->transform().localRotation(), eng::fromEuler({0, 45, 0})), 0.1f);
    EXPECT_LT(near(arm->transform().localPosition(), {0, 0, 0}), 1e-5f);  // before the second key: the first
    // At 0.75 the position is halfway from its key at 0.5 to the one at 1, so y = 1.
    frames(1, 1.f / 4);
    EXPECT_LT(near(arm->transform().localPosition(), {0, 1, 0}), 1e-5f);
    EXPECT_EQ(body->transform().localPosition(), glm::vec3(0, 1, 0));  // not animated: untouched
    // These frames run well past the end at 1, where a clip that does not loop must hold its last
    // key.
    frames(4, 1.f / 4);
    EXPECT_LT(eng::angleBetween(arm->transform().localRotation(), eng::fromEuler({0, 90, 0})), 0.1f);
}

TEST_F(AnimFixture, TransitionsBlendThePoseAndUnanimatedPartsReturnToRest) {
    // The x of 0.5 appears in neither Arm clip, so finding it again at the end proves a return to
    // rest and not a leftover pose.
    arm->transform().setLocalPosition({0.5f, 0, 0});  // the rest pose
    write("anim/low.clip.json", R"({"length": 1, "loop": true, "tracks": {"Body/Arm": {"position": [[0, 0, 0, 0]]}}})");
    write("anim/high.clip.json", R"({"length": 1, "loop": true, "tracks": {"Body/Arm": {"position": [[0, 0, 2, 0]]}}})");
    write("anim/other.clip.json", R"({"length": 1, "loop": true, "tracks": {"Body": {"scale": [[0, 2, 2, 2]]}}})");
    // The blend from Low to High lasts 0.5 s, four frames of 1/8 s. The way to Other has no
    // duration, so it is a cut.
    write("anim/b.controller.json", R"({
        "parameters": [{"name": "Up", "type": "bool"}, {"name": "Away", "type": "bool"}],
        "states": [{"name": "Low", "clip": "anim/low.clip.json"}, {"name": "High", "clip": "anim/high.clip.json"},
                   {"name": "Other", "clip": "anim/other.clip.json"}],
        "transitions": [{"from": "Low", "to": "High", "conditions": [{"parameter": "Up", "is": true}], "duration": 0.5},
                        {"from": "Any", "to": "Other", "conditions": [{"parameter": "Away", "is": true}]}]})");
    eng::Animator* a = animator("anim/b.controller.json");
    frames(1, 1.f / 8);
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(0, 0, 0));
    a->setBool("Up", true);
    std::vector<float> heights;
    // The frame that starts the transition still shows Low. Each later one adds 0.125 / 0.5 of the
    // 2 units, so y climbs by 0.5 and stays at 2.
    for (int i = 0; i < 6; ++i) {
        frames(1, 1.f / 8);
        heights.push_back(arm->transform().localPosition().y);
        if (i == 2) {
            EXPECT_TRUE(a->isInTransition());
        }
    }
    EXPECT_EQ(heights, (std::vector<float>{0.f, 0.5f, 1.f, 1.5f, 2.f, 2.f}));
    EXPECT_FALSE(a->isInTransition());
    // Other animates only Body, so the same frame that scales Body must also put Arm back.
    a->setBool("Away", true);
    frames(1, 1.f / 8);
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(body->transform().localScale(), glm::vec3(2.f));
}

TEST_F(AnimFixture, ApplyToPartsOffLeavesPartsAloneButStillFiresEvents) {
    eng::Animator* a = playing(R"({"length": 1, "tracks": {"Body/Arm": {"position": [[0, 0, 3, 0]]}},
        "events": [{"time": 0.5, "function": "Mark", "argument": "e"}]})");
    // The event at 0.5 falls due on the second frame, so it needs the clip time to advance
    // although no pose is written.
    a->applyToParts = false;
    frames(2, 1.f / 4);
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(0.f));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"e@2"});
}

TEST_F(AnimFixture, AMissingPartIsLoggedOnceAndSkipped) {
    playing(R"({"length": 1, "loop": true, "tracks": {"Body/Leg": {"position": [[0, 0, 3, 0]]},
        "Body/Arm": {"position": [[0, 1, 0, 0]]}}})");
    // Two and a half loops: a message per frame or per loop would be counted more than once. The
    // Arm track of the same clip must still apply.
    frames(10, 1.f / 4);
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(logCount("its clips animate \"Body/Leg\", which is not below \"Hero\""), 1);
}

}  // namespace
}  // namespace anim_test

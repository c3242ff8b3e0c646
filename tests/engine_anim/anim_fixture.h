#pragma once
// A character "Hero" with a part "Body/Arm", probes that record the animation events they get,
// and a content folder of its own for the controller and clip files each test writes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "tests/support/test_world.h"

namespace anim_test {

// Records "<argument>@<frame>" for Mark, and the other operations by name.
struct AnimProbe : eng::Component {
    template <class F>
    static void declareFields(F& f) {
        f.operation("Mark", &AnimProbe::Mark);
        f.operation("Hit", &AnimProbe::Hit);
        f.operation("Count", &AnimProbe::Count);
    }
    std::vector<std::string> calls;
    void Mark(std::string tag) { calls.push_back(tag + "@" + std::to_string(time().frameCount())); }
    void Hit() { calls.push_back("Hit"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
};

struct OtherProbe : eng::Component {
    template <class F>
    static void declareFields(F& f) {
        f.operation("Hit", &OtherProbe::Hit);
    }
    int hits = 0;
    void Hit() { ++hits; }
};

struct AnimFixture : ::testing::Test {
    testing_support::TempDir content;
    testing_support::TestWorld tw{1, content.path()};
    eng::Scene& scene = tw.scene();
    eng::Object* hero = scene.createObject("Hero");
    eng::Object* body = scene.createObject("Body", hero);
    eng::Object* arm = scene.createObject("Arm", body);
    AnimProbe* probe = hero->addComponent<AnimProbe>();

    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((content.path() / path).parent_path());
        std::ofstream(content.path() / path) << text;
    }
    // A controller with one state playing `clip`.
    eng::Animator* playing(const std::string& clipJson, const std::string& stateExtra = "") {
        write("anim/c.clip.json", clipJson);
        write("anim/one.controller.json",
              R"({"states": [{"name": "Only", "clip": "anim/c.clip.json")" + stateExtra + "}]}");
        return animator("anim/one.controller.json");
    }
    eng::Animator* animator(const std::string& controllerPath) {
        auto* a = hero->addComponent<eng::Animator>();
        a->setController(controllerPath);
        return a;
    }
    void frames(int n, float dt) { tw.frames(n, dt); }
    eng::Animation& animation() { return *tw->module<eng::Animation>(); }
    int logCount(const std::string& part) const {
        int n = 0;
        for (auto& l : tw.logLines()) n += l.find(part) != std::string::npos;
        return n;
    }
};

}  // namespace anim_test

// Controller and clip files: what a bad one is told, and when.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/error.h"
#include "tests/engine_anim/anim_fixture.h"

namespace anim_test {
namespace {

// Feeds broken controller and clip files to the animation module and checks that the error points
// at the exact spot. Each table row is written into the fixture's content folder and loaded
// through a controller, and the ContentError it throws is compared by file, JSON pointer and
// message. A second test follows the same kind of failure through an Animator, where it becomes
// one logged error instead of an exception. The last test loads the shipped controllers, which
// must not throw.
struct BadFile {
    const char* name;
    // Null leaves the file absent, which is the case of the first row.
    const char* controller;  // written to anim/bad.controller.json
    const char* clip;        // written to anim/bad.clip.json when set
    const char* file;        // the file the error names
    // List positions count from 0, and a slash inside a key is written ~1, so the key "Body/Arm"
    // appears as Body~1Arm. Empty when the error is about the file as a whole.
    const char* where;       // its JSON pointer
    const char* message;     // part of the message
};

const char* kOkState = R"({"name": "A", "clip": "anim/ok.clip.json"})";

// Gives a valid controller with the states A and B, so that the only mistake is in the text passed
// in. That text lands between the states list and the closing brace, so it must start with a
// comma.
std::string withState(const std::string& rest) {
    return std::string(R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"}], "states": [)") +
           kOkState + R"(, {"name": "B", "clip": "anim/ok.clip.json"}])" + rest + "}";
}

TEST_F(AnimFixture, BadControllerAndClipFilesNameTheFileAndThePlace) {
    // The rows that are wrong elsewhere refer to this clip, so it must exist and be valid, or they
    // would fail for the wrong reason.
    write("anim/ok.clip.json", R"({"length": 1})");
    const std::string stateTypo = R"({"states": [{"name": "A", "clip": "anim/ok.clip.json", "sped": 2}]})";
    const std::string missingClip = R"({"states": [{"name": "A", "clip": "anim/gone.clip.json"}]})";
    const std::string escapingClip = R"({"states": [{"name": "A", "clip": "../outside.json"}]})";
    // The controller itself is correct here, so the error must name the clip file and a place
    // inside it, not the controller that led there.
    const std::string usesBadClip = R"({"states": [{"name": "A", "clip": "anim/bad.clip.json"}]})";
    const std::string wrongTest = withState(R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Speed", "equals": 1}]}])");
    const std::string noParameter = withState(R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Sped", "less": 1}]}])");
    // "Any" is not in the states list either, yet it is accepted as a source; the error must be
    // about "C".
    const std::string noState = withState(R"(, "transitions": [{"from": "Any", "to": "C", "conditions": [{"parameter": "Go"}]}])");
    const std::string alwaysFires = withState(R"(, "transitions": [{"from": "A", "to": "B"}])");
    const std::string twoTests = withState(R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Speed", "less": 1, "greater": 0}]}])");
    const std::string badType = R"({"parameters": [{"name": "P", "type": "double"}], "states": [{"name": "A", "clip": "anim/ok.clip.json"}]})";
    const std::string badDefault = R"({"states": [{"name": "A", "clip": "anim/ok.clip.json"}], "defaultState": "Z"})";

    // The rows hold bare pointers into the strings above, so those strings must outlive the table;
    // a temporary's c_str() would dangle.
    const std::vector<BadFile> cases = {
        {"no such controller", nullptr, nullptr, "anim/bad.controller.json", "", "cannot open"},
        {"misspelt key", stateTypo.c_str(), nullptr, "anim/bad.controller.json", "/states/0/sped", "unknown key \"sped\""},
        {"no states", R"({"states": []})", nullptr, "anim/bad.controller.json", "/states", "at least one state"},
        {"missing clip", missingClip.c_str(), nullptr, "anim/bad.controller.json", "/states/0/clip",
         "clip \"anim/gone.clip.json\" does not exist"},
        {"clip outside content", escapingClip.c_str(), nullptr, "anim/bad.controller.json", "/states/0/clip", "may not leave"},
        {"float tested for equality", wrongTest.c_str(), nullptr, "anim/bad.controller.json", "/transitions/0/conditions/0",
         "\"Speed\" is a float: its condition needs \"greater\" or \"less\""},
        {"unknown parameter", noParameter.c_str(), nullptr, "anim/bad.controller.json",
         "/transitions/0/conditions/0/parameter", "no parameter \"Sped\""},
        {"unknown state", noState.c_str(), nullptr, "anim/bad.controller.json", "/transitions/0/to", "no state \"C\""},
        {"fires every frame", alwaysFires.c_str(), nullptr, "anim/bad.controller.json", "/transitions/0",
         "needs conditions or an exit time"},
        {"two tests", twoTests.c_str(), nullptr, "anim/bad.controller.json", "/transitions/0/conditions/0", "has one test"},
        {"bad parameter type", badType.c_str(), nullptr, "anim/bad.controller.json", "/parameters/0/type",
         "unknown parameter type \"double\""},
        {"bad default state", badDefault.c_str(), nullptr, "anim/bad.controller.json", "/defaultState", "no state \"Z\""},
        {"short key", usesBadClip.c_str(), R"({"length": 1, "tracks": {"Body/Arm": {"rotation": [[0, 0, 0, 0], [0.5, 0, 0]]}}})",
         "anim/bad.clip.json", "/tracks/Body~1Arm/rotation/1", "expected a key [time, x, y, z]"},
        {"keys out of order", usesBadClip.c_str(), R"({"length": 1, "tracks": {"Body": {"scale": [[0.5, 1, 1, 1], [0.5, 2, 2, 2]]}}})",
         "anim/bad.clip.json", "/tracks/Body/scale/1", "key times must increase"},
        {"event past the end", usesBadClip.c_str(), R"({"length": 1, "events": [{"time": 1.5, "function": "Hit"}]})",
         "anim/bad.clip.json", "/events/0/time", "past the clip's length"},
        {"event without a function", usesBadClip.c_str(), R"({"length": 1, "events": [{"time": 0.5, "function": ""}]})",
         "anim/bad.clip.json", "/events/0/function", "empty"},
        {"zero length", usesBadClip.c_str(), R"({"length": 0})", "anim/bad.clip.json", "/length", "more than 0"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a row with no controller would load the one left by the row before it. A
        // leftover clip does no harm, as only the rows that write it refer to it.
        std::filesystem::remove(content.path() / "anim/bad.controller.json");
        if (c.controller) write("anim/bad.controller.json", c.controller);
        if (c.clip) write("anim/bad.clip.json", c.clip);
        // Every row reuses the same controller path, so nothing kept from an earlier load may
        // answer for the new text.
        animation().clearCache();
        try {
            animation().controller("anim/bad.controller.json");
            // Reached only when nothing was thrown; without it a bad file that loads would pass
            // unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.where(), c.where);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}

TEST_F(AnimFixture, AnAnimatorWithABadControllerReportsItWhenCreatedAndThenDoesNothing) {
    write("anim/bad.controller.json", R"({"states": [{"name": "A", "clip": "anim/gone.clip.json"}]})");
    eng::Object* enemy = scene.createObject("Enemy");
    // Inactive while the component is added, so that the animator is not created before its
    // controller path is set.
    enemy->setActive(false);
    auto* a = enemy->addComponent<eng::Animator>();
    a->controller = "anim/bad.controller.json";
    enemy->setActive(true);  // created now
    EXPECT_EQ(tw->errorCount(), 1);
    // The log line joins the three parts the table checks one by one: file, pointer and message.
    EXPECT_EQ(logCount("anim/bad.controller.json: /states/0/clip: clip \"anim/gone.clip.json\" does not exist"), 1);
    // The controller never loaded, so there is no such trigger; the call must neither crash nor
    // log an error.
    a->setTrigger("Go");
    frames(5, 1.f / 8);
    EXPECT_EQ(a->currentStateName(), "");
    // Still one after five frames: the failure is reported at creation and not again on each
    // update.
    EXPECT_EQ(tw->errorCount(), 1);
}

}  // namespace
}  // namespace anim_test

namespace anim_test {
namespace {

// The sample files shipped in content/anim must keep loading.
TEST(AnimSampleContent, EverySampleControllerLoads) {
    testing_support::TestWorld tw;  // the real content folder
    int loaded = 0;
    for (auto& entry : std::filesystem::directory_iterator(tw->content().dir() / "anim")) {
        const std::string name = entry.path().filename().string();
        // Clip files are skipped here, since loading a controller also loads the clips its states
        // name.
        if (!name.ends_with(".controller.json")) continue;
        SCOPED_TRACE(name);
        auto c = tw->module<eng::Animation>()->controller("anim/" + name);
        EXPECT_FALSE(c->states.empty());
        ++loaded;
    }
    // A folder with no matching name would otherwise pass without checking anything.
    EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace anim_test

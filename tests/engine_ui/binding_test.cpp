/*
 * Checks that events of UI elements, bound in scene JSON, reach operations on a component
 * elsewhere in the scene. A test writes a project and its scene into a temporary directory, then
 * opens a TestWorld on that directory and loads scene 0, so the bindings come from content rather
 * than from C++ set-up. SceneSwitch is the receiving end: it exposes operations by name and
 * records the calls in plain fields the tests read back. Good bindings are driven by taps and
 * direct toggle changes; broken ones must make the load throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/error.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_module.h"
#include "tests/support/test_world.h"

namespace ui_test {

// A scene component with operations for UI events to call.
class SceneSwitch : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.operation("LoadLevel", &SceneSwitch::LoadLevel);
        f.operation("SetAuto", &SceneSwitch::SetAuto);
        f.operation("Ping", &SceneSwitch::Ping);
    }
    // Starts at a value no call here passes, so an event that never arrived shows up as -1.
    int level = -1;
    bool autoOn = false;
    int pings = 0;
    void LoadLevel(int index) { level = index; }
    void SetAuto(bool on) { autoOn = on; }
    void Ping() { ++pings; }
};
BW_REGISTER_COMPONENT(SceneSwitch);

namespace {

class Bindings : public ::testing::Test {
protected:
    // A scene with a canvas holding one element whose components are `element`.
    void writeScene(const std::string& element) {
        dir.write("project.json", R"({"scenes": ["scenes/menu.json"]})");
        // The literal ends with a comma after the Image, so element must hold at least one
        // component; it may hold several separated by commas, as the Button and Toggle pair does.
        dir.write("scenes/menu.json", R"({"objects": [
            {"name": "Managers", "components": [{"type": "SceneSwitch"}]},
            {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}, {"type": "RectTransform"}],
             "children": [{"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},)" +
                                       element + R"(]}]}]})");
    }
    void tap(testing_support::TestWorld& tw, glm::vec2 p) {
        for (auto type : {eng::InputEvent::Type::PointerDown, eng::InputEvent::Type::PointerUp}) {
            // Press and release each get an input frame and a step of their own, so the UI sees
            // two separate changes rather than both in one frame.
            tw->input().beginFrame();
            eng::InputEvent e;
            e.type = type;
            e.position = p;
            tw->input().handle(e);
            tw->step(1.f / 60.f);
        }
    }
    testing_support::TempDir dir;
};

TEST_F(Bindings, ButtonAndToggleEventsCallComponentOperations) {
    // The Toggle shares the object with the Button but is disabled; its event is raised below
    // through setIsOn, not by the tap.
    writeScene(R"({"type": "Button", "onClickCalls": [
        {"target": "Managers", "component": "SceneSwitch", "operation": "LoadLevel", "argument": "2"},
        {"target": "Managers", "component": "SceneSwitch", "operation": "Ping"}]},
        {"type": "Toggle", "enabled": false, "onValueChangedCalls": [
        {"target": "Managers", "component": "SceneSwitch", "operation": "SetAuto"}]})");
    testing_support::TestWorld tw(1, dir.path());
    eng::Scene& s = tw->loadSceneNow(0);
    auto* sw = s.find("Managers")->getComponent<SceneSwitch>();
    tw->step(1.f / 60.f);

    tap(tw, {640, 360});
    EXPECT_EQ(sw->level, 2);
    EXPECT_EQ(sw->pings, 1);

    // A toggle passes its new value when the call has no argument of its own.
    auto* toggle = s.find("Canvas/Play")->getComponent<eng::Toggle>();
    toggle->setIsOn(true);
    EXPECT_TRUE(sw->autoOn);
    toggle->setIsOn(false);
    EXPECT_FALSE(sw->autoOn);

    // The bound target gone: the click is skipped and logged, nothing breaks.
    s.find("Managers")->destroy();
    tw->step(1.f / 60.f);
    tap(tw, {640, 360});
    // A skipped call shows only as a log line and must leave the error count at zero.
    EXPECT_EQ(tw->errorCount(), 0);
    bool logged = false;
    for (auto& line : tw.logLines()) logged |= line.find("skipped") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(Bindings, BadBindingsAreContentErrorsNamingTheFileAndPlace) {
    const struct {
        const char* call;
        const char* message;
    } cases[] = {
        {R"({"target": "Nobody", "component": "SceneSwitch", "operation": "Ping"})", "no object at \"Nobody\""},
        {R"({"target": "Managers", "component": "Spawner", "operation": "Ping"})", "has no component of type Spawner"},
        {R"({"target": "Managers", "component": "SceneSwitch", "operation": "Explode"})", "has no operation \"Explode\""},
        {R"({"target": "Managers", "component": "SceneSwitch"})", "needs an \"operation\""},
        {R"({"target": "Managers", "component": "SceneSwitch", "operation": "Ping", "args": "1"})", "unknown field \"args\""},
    };
    for (const auto& c : cases) {
        // Each round writes the same two paths again, and must do so before its world opens the
        // directory.
        writeScene(std::string(R"({"type": "Button", "onClickCalls": [)") + c.call + "]}");
        testing_support::TestWorld tw(1, dir.path());
        try {
            tw->loadSceneNow(0);
            // Reached only when the load did not throw. An exception of another type passes the
            // catch and fails the test as well.
            ADD_FAILURE() << "loaded: " << c.call;
        } catch (const eng::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("scenes/menu.json"), std::string::npos) << what;
            // The call under test is the only one in its array, hence index 0.
            EXPECT_NE(what.find("/onClickCalls/0"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace ui_test

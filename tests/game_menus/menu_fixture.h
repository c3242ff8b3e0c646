#pragma once
// The shipped sandbox, where the fight runs from the first frame, with its pause menu; keys and
// gamepad buttons pressed for one frame and let go the next, as a player does.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/ui/pause_menu.h"
#include "tests/game_support/game_test.h"

namespace menus_test {

class SandboxMenus : public game_testing::GameTest {
protected:
    void SetUp() override {
        openShippedWorld();
        (*tw)->loadSceneNow("sandbox");
        playFrames(2);
    }

    eng::Object& root(const std::string& name) {
        auto found = roots(name);
        if (found.empty()) throw std::runtime_error("no root " + name);
        return *found.front();
    }
    bw::PauseMenu& menu() { return *root("PauseMenu").getComponent<bw::PauseMenu>(); }
    eng::Object* child(const std::string& path) { return root("PauseMenu").find(path); }
    bool shown(const std::string& path) {
        eng::Object* o = child(path);
        return o && o->activeInHierarchy();
    }

    void press(eng::Key key) {
        input.add(keyEvent(eng::InputEvent::Type::KeyDown, key));
        playFrames();
        input.add(keyEvent(eng::InputEvent::Type::KeyUp, key));
        playFrames();
    }
    void press(eng::GamepadButton button) {
        eng::InputEvent e;
        e.type = eng::InputEvent::Type::ButtonDown;
        e.button = button;
        input.add(e);
        playFrames();
        e.type = eng::InputEvent::Type::ButtonUp;
        input.add(e);
        playFrames();
    }
    static eng::InputEvent keyEvent(eng::InputEvent::Type type, eng::Key key) {
        eng::InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    glm::vec3 positionOf(const std::string& rootName) { return root(rootName).transform().position(); }
};

}  // namespace menus_test

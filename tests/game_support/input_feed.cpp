/*
 * Builds input events and holds them in order until a frame takes them.
 */
#include "tests/game_support/input_feed.h"

namespace game_testing {

eng::InputEvent pointerEvent(eng::InputEvent::Type type, glm::vec2 windowPixel) {
    eng::InputEvent e;
    e.type = type;
    e.position = windowPixel;
    return e;
}

eng::InputEvent axisEvent(const std::string& axis, float value) {
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::Axis;
    e.axis = axis;
    e.value = value;
    return e;
}

void InputFeed::stick(float horizontal, float vertical) {
    add(axisEvent("Horizontal", horizontal));
    add(axisEvent("Vertical", vertical));
}

void InputFeed::deliver(eng::Input& input) {
    input.beginFrame();
    for (const eng::InputEvent& e : pending_) input.handle(e);
    // Clearing stops events from being replayed next frame; a press and release queued together
    // both arrive in one frame.
    pending_.clear();
}

}  // namespace game_testing

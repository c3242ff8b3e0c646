#pragma once
// Input handed to the game the way the platform layer hands it: pointer and axis events queued
// for the next frame, then, at that frame, the input's frame begun and the events delivered.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace game_testing {

// A pointer event of the first finger at a window pixel (origin top-left).
eng::InputEvent pointerEvent(eng::InputEvent::Type type, glm::vec2 windowPixel);
// An axis event; the axis keeps the value until the next event for it.
eng::InputEvent axisEvent(const std::string& axis, float value);

class InputFeed {
public:
    void add(const eng::InputEvent& event) { pending_.push_back(event); }
    void press(glm::vec2 windowPixel) { add(pointerEvent(eng::InputEvent::Type::PointerDown, windowPixel)); }
    void moveTo(glm::vec2 windowPixel) { add(pointerEvent(eng::InputEvent::Type::PointerMove, windowPixel)); }
    void release(glm::vec2 windowPixel) { add(pointerEvent(eng::InputEvent::Type::PointerUp, windowPixel)); }
    // The stick's keyboard axes, "Horizontal" then "Vertical".
    void stick(float horizontal, float vertical);

    // Begins the input's frame and hands it everything queued, in order; the queue is emptied.
    void deliver(eng::Input& input);

private:
    std::vector<eng::InputEvent> pending_;
};

}  // namespace game_testing

/*
 * Turns a stream of input events into state that can be polled during a frame. `beginFrame()`
 * clears what lasts one frame, then `handle()` applies each event through the press, move and
 * release helpers. Held state changes only on real transitions, and each transition also sets a
 * one-frame flag, so a press and release within the same frame are both visible. Losing focus or
 * the gamepad goes through the same release helpers, so readers see ordinary releases.
 */
#include "engine/input/input.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/common.hpp>

namespace eng {
namespace {

size_t bit(Key k) { return static_cast<size_t>(k); }

}  // namespace

void Input::beginFrame() {
    down_.reset();
    up_.reset();
    buttonsDown_.reset();
    buttonsUp_.reset();
    // Must be taken before the frame's events change `stick_`, or a push would show no difference
    // from its start.
    stickAtFrameStart_ = stick();
    pointerPressed_ = pointerReleased_ = false;
    focusLost_ = focusGained_ = resized_ = false;
    // Ended touches have now been visible for a frame. They are dropped before the loop, which
    // would otherwise turn them back into Stationary ones.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (Touch& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.pressedThisFrame = false;
    }
}

void Input::handle(const InputEvent& e) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::KeyDown: pressKey(e.key); break;
        case Type::KeyUp: releaseKey(e.key); break;
        case Type::PointerDown: pressPointer(e.pointerId, e.position); break;
        case Type::PointerMove: movePointer(e.pointerId, e.position); break;
        case Type::PointerUp: releasePointer(e.pointerId, e.position); break;
        // The value stays until another event for the same axis replaces it, so letting go needs
        // an event with 0. Neither `beginFrame()` nor a loss of focus resets it.
        case Type::Axis: injectedAxes_[e.axis] = std::clamp(e.value, -1.f, 1.f); break;
        case Type::Quit: quitRequested_ = true; break;
        case Type::FocusLost:
            // These releases set the "went up" flags and end the touches in this same frame.
            releaseEverything();
            hasFocus_ = false;
            focusLost_ = true;
            break;
        case Type::FocusGained:
            hasFocus_ = true;
            focusGained_ = true;
            break;
        case Type::Resize:
            windowSize_ = e.size;
            resized_ = true;
            break;
        case Type::ButtonDown: pressButton(e.button); break;
        case Type::ButtonUp: releaseButton(e.button); break;
        case Type::Stick: stick_ = glm::clamp(e.stick, glm::vec2(-1.f), glm::vec2(1.f)); break;
        case Type::GamepadRemoved: releaseGamepad(); break;
    }
}

// Unknown is refused here as well as in `pressKey()`, so unmapped keys never read as pressed.
bool Input::keyDown(Key k) const { return k != Key::Unknown && down_.test(bit(k)); }
bool Input::keyUp(Key k) const { return k != Key::Unknown && up_.test(bit(k)); }
bool Input::keyHeld(Key k) const { return k != Key::Unknown && held_.test(bit(k)); }

bool Input::buttonDown(GamepadButton b) const { return b != GamepadButton::Unknown && buttonsDown_.test(static_cast<size_t>(b)); }
bool Input::buttonUp(GamepadButton b) const { return b != GamepadButton::Unknown && buttonsUp_.test(static_cast<size_t>(b)); }
bool Input::buttonHeld(GamepadButton b) const { return b != GamepadButton::Unknown && buttonsHeld_.test(static_cast<size_t>(b)); }

glm::vec2 Input::stick() const {
    const float length = glm::length(stick_);
    // This also catches a centred stick, whose zero length would otherwise be a divisor below.
    if (length <= kStickDeadZone) return glm::vec2(0.f);
    // A worn stick rests a little off centre; past the dead zone the reading starts again from 0.
    const float scaled = std::min(1.f, (length - kStickDeadZone) / (1.f - kStickDeadZone));
    // The direction is kept and only the length is rescaled: raw 0.6 becomes 0.5. A corner reading
    // of (1, 1) has length 1.41 and is capped to 1, giving about (0.71, 0.71).
    return stick_ / length * scaled;
}

bool Input::pointerPressed() const { return pointerPressed_; }
bool Input::pointerReleased() const { return pointerReleased_; }
bool Input::pointerHeld() const { return primaryId_.has_value(); }

float Input::axis(std::string_view name) const {
    float value = 0.f;
    // Opposite directions cancel to 0, and an arrow key together with the same d-pad direction
    // still counts as 1, not 2.
    auto pair = [this](Key plusKey, GamepadButton plusButton, Key minusKey, GamepadButton minusButton) {
        const bool plus = keyHeld(plusKey) || buttonHeld(plusButton);
        const bool minus = keyHeld(minusKey) || buttonHeld(minusButton);
        return static_cast<float>(plus) - static_cast<float>(minus);
    };
    if (name == "Horizontal")
        value += pair(Key::Right, GamepadButton::DpadRight, Key::Left, GamepadButton::DpadLeft) + stick().x;
    if (name == "Vertical") value += pair(Key::Up, GamepadButton::DpadUp, Key::Down, GamepadButton::DpadDown) + stick().y;
    if (auto it = injectedAxes_.find(name); it != injectedAxes_.end()) value += it->second;
    // Sources add up before the clamp: Right held with the stick at 0.5 makes 1.5, returned as 1.
    return std::clamp(value, -1.f, 1.f);
}

void Input::pressKey(Key k) {
    // Auto-repeat arrives as further downs of a held key; it is not a new press.
    if (k == Key::Unknown || held_.test(bit(k))) return;
    held_.set(bit(k));
    down_.set(bit(k));
}

void Input::releaseKey(Key k) {
    // A release with no press on record is ignored, such as the real key-up that arrives after a
    // focus loss already let the key go.
    if (k == Key::Unknown || !held_.test(bit(k))) return;
    held_.reset(bit(k));
    up_.set(bit(k));
}

void Input::pressButton(GamepadButton b) {
    if (b == GamepadButton::Unknown || buttonsHeld_.test(static_cast<size_t>(b))) return;
    buttonsHeld_.set(static_cast<size_t>(b));
    buttonsDown_.set(static_cast<size_t>(b));
}

void Input::releaseButton(GamepadButton b) {
    if (b == GamepadButton::Unknown || !buttonsHeld_.test(static_cast<size_t>(b))) return;
    buttonsHeld_.reset(static_cast<size_t>(b));
    buttonsUp_.set(static_cast<size_t>(b));
}

// Going through `releaseButton()` makes held buttons report "went up" instead of just vanishing.
// The loop starts at 1 to skip Unknown, which is 0.
void Input::releaseGamepad() {
    for (int i = 1; i < kGamepadButtonCount; ++i) releaseButton(static_cast<GamepadButton>(i));
    stick_ = glm::vec2(0.f);
}

// Ended entries are skipped, so an id that lifts and presses again in one frame gets a second
// entry while the first stays readable. At most one entry per id is active.
Touch* Input::activeTouch(int id) {
    for (Touch& t : touches_) {
        if (t.id == id && t.phase != Touch::Phase::Ended) return &t;
    }
    return nullptr;
}

void Input::pressPointer(int id, glm::vec2 position) {
    // A second down for a pointer already down is taken as a move, which keeps active ids unique.
    if (activeTouch(id)) {
        movePointer(id, position);
        return;
    }
    touches_.push_back(Touch{id, position, position, Touch::Phase::Began, true});
    // Only a press that finds no primary pointer sets the pointer flags; other fingers appear in
    // `touches_` alone.
    if (!primaryId_) {
        primaryId_ = id;
        pointerPressed_ = true;
        pointerPosition_ = position;
    }
}

void Input::movePointer(int id, glm::vec2 position) {
    Touch* t = activeTouch(id);
    if (t) {
        // A touch that began this frame reports Began until the next frame, however it moved.
        if (t->phase != Touch::Phase::Began && position != t->position) t->phase = Touch::Phase::Moved;
        t->position = position;
    }
    // A hovering mouse keeps the pointer position current; a secondary finger does not move it.
    if (primaryId_ == id || (!primaryId_ && !t)) pointerPosition_ = position;
}

void Input::releasePointer(int id, glm::vec2 position) {
    Touch* t = activeTouch(id);
    if (!t) return;
    t->position = position;
    t->phase = Touch::Phase::Ended;
    if (primaryId_ == id) {
        // A finger still down is not promoted; the next new press becomes primary.
        primaryId_.reset();
        pointerReleased_ = true;
        pointerPosition_ = position;
    }
}

void Input::releaseEverything() {
    for (int i = 1; i < kKeyCount; ++i) releaseKey(static_cast<Key>(i));
    releaseGamepad();
    // Ids are gathered before anything is released. `releasePointer()` marks entries Ended without
    // erasing them, and since active ids are unique, each lookup below still finds its touch and
    // ends it at its last position.
    std::vector<int> ids;
    for (const Touch& t : touches_) {
        if (t.phase != Touch::Phase::Ended) ids.push_back(t.id);
    }
    for (int id : ids) releasePointer(id, activeTouch(id)->position);
}

}  // namespace eng

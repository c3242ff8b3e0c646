/*
 * Turns SDL events into the engine's InputEvents and drops those it has no mapping for. translate
 * takes one SDL event at a time and appends at most one InputEvent to the caller's vector, passing
 * controller events on to translateController. The open controllers, the last stick position and
 * the pointer id of each finger are kept between calls, so events have to be fed in the order SDL
 * delivered them. Positions also depend on the current pixel scale and framebuffer size: until a
 * size is set or a resize event arrives, every finger lands at (0, 0).
 */
#include "engine/platform/sdl_events.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace eng {

// Letters, digits 1 to 9 and F1 to F12 are mapped by their distance from the start of the range,
// so Key must keep each of these runs contiguous and in SDL's order. SDL_SCANCODE_D, for example,
// is 3 past A and becomes Key::A + 3.
Key keyFromScancode(SDL_Scancode s) {
    // Physical positions, so WASD stays WASD on any keyboard layout.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    // SDL places 0 after 9, not before 1, so zero can't join this range and has its own case in
    // the switch.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // Android's back button
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        default: return Key::Unknown;
    }
}

// Buttons without a case, such as the stick clicks, become Unknown, which translateController
// drops without an event.
GamepadButton gamepadButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::Unknown;
    }
}

SdlEventTranslator::~SdlEventTranslator() { closeControllers(); }

// Emptying the map makes a second call harmless: the destructor calls this again after an owner
// has already closed the controllers, and must not close the same pointers twice.
void SdlEventTranslator::closeControllers() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
    stick_ = glm::vec2(0.f);
}

// A case that returns produces no event; one that breaks reaches the push_back at the end.
void SdlEventTranslator::translateController(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here, an instance id in every other controller event.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            if (!controller) return;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (controllers_.contains(id)) {
                SDL_GameControllerClose(controller);  // opened twice: SDL counts references
                return;
            }
            controllers_[id] = controller;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it == controllers_.end()) return;
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            if (!controllers_.empty()) return;
            // Without this, the next controller's first movement on one axis would carry the other
            // axis's old value along with it.
            stick_ = glm::vec2(0.f);
            ev.type = InputEvent::Type::GamepadRemoved;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
            ev.button = gamepadButtonFromSdl(e.cbutton.button);
            if (ev.button == GamepadButton::Unknown) return;
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axis range is lopsided, -32768 to 32767, so the lowest value divides to just
            // under -1 and the clamp brings it back.
            const float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -value;  // SDL's y points down
            else return;
            ev.type = InputEvent::Type::Stick;
            // SDL reports one axis per event, while a Stick event carries both. After x moves to
            // 0.5, a y event of -32767 sends (0.5, 1).
            ev.stick = stick_;
            break;
        }
        default: return;
    }
    out.push_back(ev);
}

// Returns the finger's pointer id, or -1 when it has none and create is false. Id 0 is never
// handed out, as it belongs to the mouse.
int SdlEventTranslator::fingerPointer(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id from 1, so ids stay small however many touches come and go.
    std::set<int> used;
    for (auto& [f, id] : fingers_) used.insert(id);
    // With ids 1, 2 and 3 in use and 2 then released, the next finger gets 2.
    int id = 1;
    while (used.count(id)) ++id;
    fingers_[finger] = id;
    return id;
}

// Appends to out without clearing it, so emptying the vector between events is up to the caller.
void SdlEventTranslator::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    // Mouse positions arrive in window coordinates: at a scale of 2, (100, 50) becomes (200, 100).
    auto pixels = [&](float x, float y) { return glm::vec2(x * pixelScale_.x, y * pixelScale_.y); };
    switch (e.type) {
        case SDL_QUIT: {
            InputEvent ev;
            ev.type = InputEvent::Type::Quit;
            out.push_back(ev);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // held keys are state, not a stream of presses
            Key k = keyFromScancode(e.key.keysym.scancode);
            if (k == Key::Unknown) break;
            InputEvent ev;
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ev.key = k;
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            InputEvent ev;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            ev.pointerId = 0;
            ev.position = pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back(ev);
            break;
        }
        // Motion is passed on whether or not the button is held, so a PointerMove for pointer 0
        // can come without a PointerDown before it.
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            InputEvent ev;
            ev.type = InputEvent::Type::PointerMove;
            ev.pointerId = 0;
            ev.position = pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back(ev);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Only a press may create an id; otherwise a stray motion would start a pointer that
            // never went down.
            const int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;  // motion or release of a finger we never saw go down
            InputEvent ev;
            ev.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::PointerDown
                      : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                               : InputEvent::Type::PointerMove;
            ev.pointerId = id;
            // Finger positions are fractions of the window, so they are spread over the
            // framebuffer size directly and pixelScale_ plays no part: x = 0.5 on a 1280 wide
            // framebuffer gives 640.
            ev.position = {e.tfinger.x * static_cast<float>(framebufferSize_.x), e.tfinger.y * static_cast<float>(framebufferSize_.y)};
            out.push_back(ev);
            // Erased only after the event has taken the id, so the release carries the same id as
            // the press. From here on the id is free for another finger.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_WINDOWEVENT: {
            InputEvent ev;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ev.type = InputEvent::Type::FocusLost;
                    // A finger still resting on the screen loses its id here, so its later motion
                    // and release are dropped until it is pressed again.
                    fingers_.clear();  // input lets go of every pointer while away
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = InputEvent::Type::FocusGained; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ev.type = InputEvent::Type::Resize;
                    // The event holds the window size, which is scaled and rounded to whole
                    // pixels: 801 at a scale of 1.5 is 1201.5 and becomes 1202.
                    ev.size = {static_cast<int>(std::lround(e.window.data1 * pixelScale_.x)),
                               static_cast<int>(std::lround(e.window.data2 * pixelScale_.y))};
                    // Finger events later in the same batch are then spread over the new size.
                    framebufferSize_ = ev.size;
                    break;
                // Returning rather than breaking skips the push_back below, which would otherwise
                // send an event whose type was never set.
                default: return;
            }
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: translateController(e, out); break;
        default: break;
    }
}

}  // namespace eng

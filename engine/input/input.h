#pragma once
// Per-frame input state: keys, pointers (mouse and fingers), named axes and window events.
// A platform backend or a script turns what happened into InputEvents and hands them to handle();
// the game and the UI read the state between frames.
#include <bitset>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/gamepad.h"
#include "engine/input/key.h"

namespace eng {

struct InputEvent {
    enum class Type {
        KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Axis, Quit, FocusLost, FocusGained, Resize,
        ButtonDown, ButtonUp, Stick, GamepadRemoved,
    };
    Type type = Type::KeyDown;
    Key key = Key::Unknown;
    GamepadButton button = GamepadButton::Unknown;  // for ButtonDown / ButtonUp
    glm::vec2 stick{0.f};       // for Stick: the gamepad's left stick, x right, y up, each -1..1
    int pointerId = 0;          // 0 = mouse or first finger; fingers get their own ids
    glm::vec2 position{0.f};    // pixels, origin top-left, in the window's (or virtual screen's) size
    std::string axis;           // for Type::Axis: "Horizontal" or "Vertical" (any name works)
    float value = 0.f;          // axis value, clamped to -1..1; an axis event holds until replaced
    glm::ivec2 size{0};         // for Resize
};

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int id = 0;
    glm::vec2 position{0.f};
    glm::vec2 startPosition{0.f};
    Phase phase = Phase::Began;
    // Went down this frame. Stays true when the touch also ended this frame (phase Ended), so a
    // tap shorter than a frame is still seen as both a press and a release.
    bool pressedThisFrame = false;
};

class Input {
public:
    // Once per frame, before that frame's events: clears the "this frame" flags, drops Ended
    // touches and turns Began/Moved touches into Stationary.
    void beginFrame();
    void handle(const InputEvent& e);

    bool keyDown(Key k) const;   // went down this frame
    bool keyUp(Key k) const;     // went up this frame
    bool keyHeld(Key k) const;

    // The primary pointer is the first pointer to go down while no primary one is held: the mouse
    // (id 0), or on a touch screen the first finger. A second finger put down while the first is
    // held is not primary; read it through touches().
    bool pointerPressed() const;
    bool pointerReleased() const;
    bool pointerHeld() const;
    // Last known position of the primary pointer; a mouse moving with no button down updates it too.
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // Every pointer now down or ended this frame, in order of press.
    const std::vector<Touch>& touches() const { return touches_; }

    // Gamepad buttons, as keys. A gamepad that goes away lets go of its buttons and stick.
    bool buttonDown(GamepadButton b) const;
    bool buttonUp(GamepadButton b) const;
    bool buttonHeld(GamepadButton b) const;
    // The left stick with its dead zone taken out: 0 inside it, then rising to length 1 at the rim.
    glm::vec2 stick() const;
    // stick() as it was when this frame began, to see a push past a point as it happens.
    glm::vec2 stickAtFrameStart() const { return stickAtFrameStart_; }
    static constexpr float kStickDeadZone = 0.2f;

    // "Horizontal": Right = +1, Left = -1; "Vertical": Up = +1, Down = -1 (the arrow keys and the
    // gamepad's d-pad), plus the left stick, plus the last injected Axis value of that name.
    // Clamped to -1..1. Other names give only their injected value. The letter keys never steer:
    // Space and S belong to the upgrade screens.
    float axis(std::string_view name) const;

    // Stays true once a Quit event arrived.
    bool quitRequested() const { return quitRequested_; }
    bool hasFocus() const { return hasFocus_; }
    bool focusLostThisFrame() const { return focusLost_; }
    bool focusGainedThisFrame() const { return focusGained_; }
    bool resizedThisFrame() const { return resized_; }
    // Size from the last Resize event; (0, 0) before any.
    glm::ivec2 windowSize() const { return windowSize_; }

private:
    void pressKey(Key k);
    void releaseKey(Key k);
    void pressPointer(int id, glm::vec2 position);
    void movePointer(int id, glm::vec2 position);
    void releasePointer(int id, glm::vec2 position);
    // Losing focus lets go of everything held, so nothing stays stuck down while away.
    void releaseEverything();
    Touch* activeTouch(int id);

    void pressButton(GamepadButton b);
    void releaseButton(GamepadButton b);
    void releaseGamepad();

    std::bitset<kKeyCount> held_, down_, up_;
    std::bitset<kGamepadButtonCount> buttonsHeld_, buttonsDown_, buttonsUp_;
    glm::vec2 stick_{0.f}, stickAtFrameStart_{0.f};

    std::vector<Touch> touches_;
    std::optional<int> primaryId_;   // the held primary pointer, if any
    bool pointerPressed_ = false, pointerReleased_ = false;
    glm::vec2 pointerPosition_{0.f};

    std::map<std::string, float, std::less<>> injectedAxes_;

    bool quitRequested_ = false;
    bool hasFocus_ = true;
    bool focusLost_ = false, focusGained_ = false, resized_ = false;
    glm::ivec2 windowSize_{0};
};

}  // namespace eng

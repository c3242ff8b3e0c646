#pragma once
// SDL events to the engine's InputEvents. Kept apart from the window so it can be tested with
// made-up events and no video at all.
//
// The mouse is the touch: its left button and motion are pointer 0. Real fingers are pointers 1
// and up. Mouse events SDL makes from fingers, and finger events it makes from the mouse, are
// dropped, so one press never arrives twice.
//
// Game controllers: each one SDL reports is opened and they all act as one gamepad (the last
// stick moved wins); the last one to go away lets go of every button.
#include <map>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace eng {

Key keyFromScancode(SDL_Scancode scancode);
GamepadButton gamepadButtonFromSdl(Uint8 button);

class SdlEventTranslator {
public:
    SdlEventTranslator() = default;
    SdlEventTranslator(const SdlEventTranslator&) = delete;
    SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;
    // Closes the controllers it opened.
    ~SdlEventTranslator();

    // Window coordinates to framebuffer pixels (2 on a high-density display) and the framebuffer
    // size that finger positions (0..1) are spread over. The window refreshes both before polling.
    void setPixelScale(glm::vec2 scale) { pixelScale_ = scale; }
    void setFramebufferSize(glm::ivec2 size) { framebufferSize_ = size; }

    void translate(const SDL_Event& event, std::vector<InputEvent>& out);

    int openControllers() const { return static_cast<int>(controllers_.size()); }
    // Before the game controller subsystem shuts down (it frees what is still open).
    void closeControllers();

private:
    int fingerPointer(SDL_FingerID finger, bool create);
    void translateController(const SDL_Event& event, std::vector<InputEvent>& out);

    glm::vec2 pixelScale_{1.f};
    glm::ivec2 framebufferSize_{0};
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    glm::vec2 stick_{0.f};
};

}  // namespace eng

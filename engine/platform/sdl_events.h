#pragma once
// SDL events to the engine's InputEvents. Kept apart from the window so it can be tested with
// made-up events and no video at all.
//
// The mouse is the touch: its left button and motion are pointer 0. Real fingers are pointers 1
// and up. Mouse events SDL makes from fingers, and finger events it makes from the mouse, are
// dropped, so one press never arrives twice.
#include <map>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace eng {

Key keyFromScancode(SDL_Scancode scancode);

class SdlEventTranslator {
public:
    // Window coordinates to framebuffer pixels (2 on a high-density display) and the framebuffer
    // size that finger positions (0..1) are spread over. The window refreshes both before polling.
    void setPixelScale(glm::vec2 scale) { pixelScale_ = scale; }
    void setFramebufferSize(glm::ivec2 size) { framebufferSize_ = size; }

    void translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    int fingerPointer(SDL_FingerID finger, bool create);

    glm::vec2 pixelScale_{1.f};
    glm::ivec2 framebufferSize_{0};
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace eng

#pragma once
// A window with an OpenGL 3.3 core or OpenGL ES 3.0 context, through SDL2.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/sdl_events.h"

struct SDL_Window;

namespace eng {

class SdlPlatform final : public Platform {
public:
    // offscreenDriver: SDL's "offscreen" video driver (a hidden window, no display needed).
    static std::unique_ptr<Platform> create(const PlatformConfig& config, std::string& error, bool offscreenDriver = false);
    ~SdlPlatform() override;

    bool hasGraphics() const override { return true; }
    void pollEvents(Input& input) override;
    void present() override;
    glm::ivec2 framebufferSize() const override;
    bool setFramebufferSize(glm::ivec2 size) override;
    void setFullscreen(bool on) override;
    bool fullscreen() const override { return fullscreen_; }
    void* getProcAddress(const char* name) override;
    bool isGles() const override { return gles_; }
    std::string describe() const override { return description_; }

private:
    SdlPlatform() = default;
    bool start(const PlatformConfig& config, std::string& error, bool offscreenDriver);
    void refreshScale();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    bool gles_ = false;
    bool fullscreen_ = false;
    glm::ivec2 windowedPosition_{0}, windowedSize_{0};  // to go back to from fullscreen
    std::string description_;
    SdlEventTranslator translator_;
    // Scratch list for pollEvents(), cleared before each SDL event; being a member, it keeps its
    // memory between polls.
    std::vector<InputEvent> pending_;
};

}  // namespace eng

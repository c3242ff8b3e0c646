#pragma once
// The platform layer: a window with a GL context (SDL), an offscreen GL context for screenshots and
// render tests (EGL, no display needed), or nothing at all for headless runs. The app owns the
// platform; the renderer only borrows it.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace eng {

class Input;

struct PlatformConfig {
    enum class Kind { Null, Window, Offscreen } kind = Kind::Null;
    int width = 1280, height = 720;  // window size, or the offscreen framebuffer size
    std::string title = "Bladewave";
    bool fullscreen = false;
    bool gles = false;  // OpenGL ES 3.0 instead of OpenGL 3.3 core
    int samples = 4;    // multisampling; falls back to none when the driver refuses it
    bool vsync = true;  // window only
};

class Platform {
public:
    virtual ~Platform() = default;
    // nullptr and a readable reason in `error` when the backend cannot start.
    static std::unique_ptr<Platform> create(const PlatformConfig& config, std::string& error);

    virtual bool hasGraphics() const = 0;  // false for the null backend
    // Native events become InputEvents handed to input.handle(). Pointer positions and sizes are
    // framebuffer pixels, origin top-left, so they line up with what the renderer and UI draw.
    virtual void pollEvents(Input& input) = 0;
    virtual void present() = 0;  // swaps a window; nothing offscreen
    virtual glm::ivec2 framebufferSize() const = 0;
    // Resizes the window or the offscreen framebuffer; false when that is not possible.
    virtual bool setFramebufferSize(glm::ivec2) { return false; }
    virtual void setFullscreen(bool) {}
    virtual bool fullscreen() const { return false; }
    // GL entry points for the renderer's loader (nullptr without graphics).
    virtual void* getProcAddress(const char* name) = 0;
    virtual bool isGles() const = 0;
    // "OpenGL 4.5 (Core Profile) Mesa ..." once a context exists; empty without one.
    virtual std::string describe() const { return {}; }
};

// Tests and benchmarks share one offscreen context per process: Mesa's software driver leaves
// memory behind that leak checkers cannot match when contexts come and go. Made on first use at
// 320x240 (BW_TEST_GLES=1 asks for OpenGL ES, BW_TEST_PLATFORM=window for the SDL window);
// nullptr with the reason in `whyNot` when no GL context can be made here.
Platform* sharedOffscreenPlatform(std::string* whyNot = nullptr);

}  // namespace eng

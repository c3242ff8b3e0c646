#include "engine/platform/platform.h"

#include <cstdlib>

#include "engine/platform/egl_offscreen_platform.h"
#include "engine/platform/null_platform.h"
#include "engine/platform/sdl_platform.h"

namespace eng {

std::unique_ptr<Platform> Platform::create(const PlatformConfig& config, std::string& error) {
    error.clear();
    if (config.width <= 0 || config.height <= 0) {
        error = "the framebuffer size must be positive, not " + std::to_string(config.width) + "x" + std::to_string(config.height);
        return nullptr;
    }
    switch (config.kind) {
        case PlatformConfig::Kind::Null: return std::make_unique<NullPlatform>(glm::ivec2(config.width, config.height));
        case PlatformConfig::Kind::Window: return SdlPlatform::create(config, error);
        case PlatformConfig::Kind::Offscreen: {
            std::string eglError;
            if (auto p = EglOffscreenPlatform::create(config, eglError)) return p;
            // SDL's offscreen video driver is the second way to draw without a display.
            PlatformConfig hidden = config;
            hidden.fullscreen = false;
            std::string sdlError;
            if (auto p = SdlPlatform::create(hidden, sdlError, /*offscreenDriver=*/true)) return p;
            error = "no offscreen GL context: EGL: " + eglError + "; SDL offscreen driver: " + sdlError;
            return nullptr;
        }
    }
    error = "unknown platform kind";
    return nullptr;
}

Platform* sharedOffscreenPlatform(std::string* whyNot) {
    // Never destroyed: the context lives as long as the process (see the header).
    static Platform* shared = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        PlatformConfig c;
        c.kind = PlatformConfig::Kind::Offscreen;
        c.width = 320;
        c.height = 240;
        const char* gles = std::getenv("BW_TEST_GLES");
        c.gles = gles && *gles && *gles != '0';
        // BW_TEST_PLATFORM=window runs the same tests through the SDL window (SDL_VIDEODRIVER
        // picks offscreen or a display).
        const char* kind = std::getenv("BW_TEST_PLATFORM");
        if (kind && std::string(kind) == "window") c.kind = PlatformConfig::Kind::Window;
        shared = Platform::create(c, failure).release();
    }
    if (!shared && whyNot) *whyNot = failure;
    return shared;
}

}  // namespace eng

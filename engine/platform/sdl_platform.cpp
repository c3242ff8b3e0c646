#include "engine/platform/sdl_platform.h"

#include <SDL.h>

namespace eng {

std::unique_ptr<Platform> SdlPlatform::create(const PlatformConfig& config, std::string& error, bool offscreenDriver) {
    // The constructor is private, so make_unique cannot reach it. When start() fails, the
    // destructor of p releases whatever was already opened.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    if (!p->start(config, error, offscreenDriver)) return nullptr;
    return p;
}

bool SdlPlatform::start(const PlatformConfig& config, std::string& error, bool offscreenDriver) {
    gles_ = config.gles;
    // The mouse stays a mouse (pointer 0); fingers still make mouse events, which we drop.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (offscreenDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // A window plays with a gamepad too; without one the game still runs.
    if (!offscreenDriver) controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreenDriver) flags |= SDL_WINDOW_HIDDEN;
    for (int samples : {config.samples, 0}) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                   config.height, flags);
        if (window_) {
            context_ = SDL_GL_CreateContext(window_);
            if (context_) break;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (samples == 0) break;
    }
    if (!window_ || !context_) {
        error = std::string("cannot open a window with an ") + (gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(config.vsync && !offscreenDriver ? 1 : 0);
    refreshScale();
    if (config.fullscreen) setFullscreen(true);

    using GetString = const unsigned char* (*)(unsigned);
    if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
        const auto* version = getString(0x1F02);
        const auto* renderer = getString(0x1F01);
        description_ = std::string(version ? reinterpret_cast<const char*>(version) : "?") + ", " +
                       (renderer ? reinterpret_cast<const char*>(renderer) : "?") + " (SDL " +
                       SDL_GetCurrentVideoDriver() + ")";
    }
    return true;
}

SdlPlatform::~SdlPlatform() {
    translator_.closeControllers();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPlatform::refreshScale() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // A window of 1280x720 with a drawable of 2560x1440 gives a scale of 2. The fallback of 1
    // avoids dividing by zero when SDL reports an empty window.
    translator_.setPixelScale(ww > 0 && wh > 0 ? glm::vec2(float(dw) / float(ww), float(dh) / float(wh)) : glm::vec2(1.f));
    translator_.setFramebufferSize({dw, dh});
}

void SdlPlatform::pollEvents(Input& input) {
    refreshScale();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        pending_.clear();
        // Must run before translate(), which multiplies the new window size by the scale; a stale
        // scale would put the wrong size in the Resize event.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshScale();
        translator_.translate(e, pending_);
        for (auto& ev : pending_) input.handle(ev);
    }
}

void SdlPlatform::present() { SDL_GL_SwapWindow(window_); }

glm::ivec2 SdlPlatform::framebufferSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool SdlPlatform::setFramebufferSize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || fullscreen_) return false;
    SDL_SetWindowSize(window_, size.x, size.y);
    refreshScale();
    return true;
}

void SdlPlatform::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    // Fullscreen is a borderless window over the whole display, not SDL's desktop fullscreen:
    // that one asks the window manager, and where none obliges (a bare X server, some kiosks) SDL
    // still reports the display's size while the window keeps its own, so the frame is drawn too
    // big and cropped and the pointer no longer lines up with the UI. A plain move and resize is
    // honoured everywhere, and the size events that follow are the window's real ones.
    if (on) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
        SDL_GetWindowPosition(window_, &windowedPosition_.x, &windowedPosition_.y);
        SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
        SDL_SetWindowPosition(window_, windowedPosition_.x, windowedPosition_.y);
    }
    fullscreen_ = on;
    refreshScale();
}

void* SdlPlatform::getProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace eng

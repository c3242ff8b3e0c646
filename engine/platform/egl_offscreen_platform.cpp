/*
 * Brings up an OpenGL or OpenGL ES context without a window system and draws into pbuffers.
 * create() runs start(), which obtains display, API, config and context in that order and then has
 * setFramebufferSize() make the first pbuffer and bind the context to it. The display and context
 * are stored in members as soon as they are usable, so when a later step fails, the destructor
 * releases what was made and the error text names the step.
 */
#include "engine/platform/egl_offscreen_platform.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

namespace eng {

namespace {

std::string eglErrorText() {
    // eglGetError() also resets the error, so it is read once into a local, and callers must ask
    // before making another EGL call.
    const EGLint e = eglGetError();
    switch (e) {
        case EGL_SUCCESS: return "no error";
        case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
        case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
        default: return "EGL error " + std::to_string(e);
    }
}

}  // namespace

std::unique_ptr<Platform> EglOffscreenPlatform::create(const PlatformConfig& config, std::string& error) {
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<EglOffscreenPlatform> p(new EglOffscreenPlatform());
    if (!p->start(config, error)) return nullptr;
    return p;
}

bool EglOffscreenPlatform::start(const PlatformConfig& config, std::string& error) {
    gles_ = config.gles;
    size_ = {config.width, config.height};
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "eglGetPlatformDisplayEXT is missing";
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = "no surfaceless EGL display: " + eglErrorText();
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = "eglInitialize failed: " + eglErrorText();
        return false;
    }
    // Stored only after eglInitialize() succeeded: the destructor takes a null display_ to mean
    // there is nothing to terminate.
    display_ = display;
    // eglCreateContext() makes a context for the API bound at that moment, so this has to come
    // before it.
    if (!eglBindAPI(gles_ ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = std::string("cannot bind ") + (gles_ ? "OpenGL ES" : "OpenGL") + ": " + eglErrorText();
        return false;
    }
    EGLConfig chosen = nullptr;
    EGLint count = 0;
    // Multisampling is a wish, not a requirement. With samples = 4 the first pass asks for 1
    // sample buffer and 4 samples; if no config matches, the second asks for 0 and 0. With samples
    // = 0 the first pass is also the last.
    for (int samples : {config.samples, 0}) {
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE, gles_ ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_DEPTH_SIZE, 24,
                                     EGL_SAMPLE_BUFFERS, samples > 0 ? 1 : 0, EGL_SAMPLES, samples > 0 ? samples : 0,
                                     EGL_NONE};
        if (eglChooseConfig(display, attributes, &chosen, 1, &count) && count > 0) break;
        if (samples == 0) break;
    }
    if (count < 1) {
        error = "no EGL config with RGBA8, depth 24 and pbuffers: " + eglErrorText();
        return false;
    }
    config_ = chosen;
    const EGLint glAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, chosen, EGL_NO_CONTEXT, gles_ ? esAttributes : glAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = std::string("cannot create an ") + (gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + eglErrorText();
        return false;
    }
    context_ = context;
    // Needs context_ to be set, and leaves the context current, which the glGetString() calls
    // below depend on.
    if (!setFramebufferSize(size_)) {
        error = "cannot create a " + std::to_string(size_.x) + "x" + std::to_string(size_.y) + " pbuffer: " + eglErrorText();
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    // Only fills the description; start() succeeds without it.
    if (auto getString = reinterpret_cast<GetString>(eglGetProcAddress("glGetString"))) {
        const auto* version = getString(0x1F02);   // GL_VERSION
        const auto* renderer = getString(0x1F01);  // GL_RENDERER
        description_ = std::string(version ? reinterpret_cast<const char*>(version) : "?") + ", " +
                       (renderer ? reinterpret_cast<const char*>(renderer) : "?") + " (EGL surfaceless)";
    }
    return true;
}

bool EglOffscreenPlatform::setFramebufferSize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || !context_) return false;
    // Each size keeps its pbuffer: Mesa's software driver leaks memory whenever one is destroyed,
    // and tests switch sizes often.
    void*& surface = surfaces_[{size.x, size.y}];
    // The lookup above inserts null for a new size. Going from 800x600 to 400x300 and back creates
    // two pbuffers, and the last switch only makes the first one current again.
    if (!surface) {
        const EGLint attributes[] = {EGL_WIDTH, size.x, EGL_HEIGHT, size.y, EGL_NONE};
        surface = eglCreatePbufferSurface(display_, config_, attributes);
        if (surface == EGL_NO_SURFACE) {
            // Without this the empty entry would stay in the map and the destructor would pass it
            // to eglDestroySurface().
            surfaces_.erase({size.x, size.y});
            return false;
        }
    }
    if (!eglMakeCurrent(display_, surface, surface, context_)) return false;
    // Updated only once the switch worked, so after a failure framebufferSize() still gives the
    // previous size.
    size_ = size;
    return true;
}

void* EglOffscreenPlatform::getProcAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

EglOffscreenPlatform::~EglOffscreenPlatform() {
    if (!display_) return;
    // EGL puts off destroying a surface or context that is still current, so both are released
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    for (auto& [size, surface] : surfaces_) eglDestroySurface(display_, surface);
    if (context_) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

}  // namespace eng

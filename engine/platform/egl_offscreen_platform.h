#pragma once
// Drawing with no display at all: an EGL context on Mesa's surfaceless platform, drawing into a
// pbuffer of the configured size.
#include <map>
#include <memory>
#include <utility>
#include <string>

#include "engine/platform/platform.h"

namespace eng {

class EglOffscreenPlatform final : public Platform {
public:
    static std::unique_ptr<Platform> create(const PlatformConfig& config, std::string& error);
    ~EglOffscreenPlatform() override;

    bool hasGraphics() const override { return true; }
    void pollEvents(Input&) override {}
    void present() override {}
    glm::ivec2 framebufferSize() const override { return size_; }
    bool setFramebufferSize(glm::ivec2 size) override;
    void* getProcAddress(const char* name) override;
    bool isGles() const override { return gles_; }
    std::string describe() const override { return description_; }

private:
    EglOffscreenPlatform() = default;
    bool start(const PlatformConfig& config, std::string& error);

    void* display_ = nullptr;  // EGLDisplay
    void* config_ = nullptr;   // EGLConfig
    void* context_ = nullptr;  // EGLContext
    std::map<std::pair<int, int>, void*> surfaces_;  // EGLSurface by size
    glm::ivec2 size_{0};
    bool gles_ = false;
    std::string description_;
};

}  // namespace eng

/*
 * Fills the Platform interface with stubs: the size given at construction is reported unchanged,
 * and looking up a GL function gives null, in step with hasGraphics() being false.
 */
#pragma once
// Headless runs: no window, no GL, no events.
#include "engine/platform/platform.h"

namespace eng {

class NullPlatform final : public Platform {
public:
    explicit NullPlatform(glm::ivec2 size) : size_(size) {}
    bool hasGraphics() const override { return false; }
    void pollEvents(Input&) override {}
    void present() override {}
    glm::ivec2 framebufferSize() const override { return size_; }
    void* getProcAddress(const char*) override { return nullptr; }
    bool isGles() const override { return false; }

private:
    glm::ivec2 size_;
};

}  // namespace eng

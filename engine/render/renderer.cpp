/*
 * Advances particles and trails, then turns the registered components into one frame for the GL
 * backend. Whether backend_ is set decides what happens: without it render returns at once and
 * submitted 2D lists are dropped. With it, each render rebuilds frame_, draws it together with
 * lists_ and then empties lists_, so a 2D list has to be submitted again for every frame it should
 * appear in.
 */
#include "engine/render/renderer.h"

#include <stb/stb_image_write.h>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl_backend.h"
#include "engine/render/lights.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace eng {

BW_REGISTER_MODULE(Renderer, 1000);

Renderer::Renderer() : builder_(std::make_unique<FrameBuilder>()), frame_(std::make_unique<FrameData>()) {}

Renderer::~Renderer() { detach(); }

bool Renderer::attach(Platform* platform, std::string* error) {
    // The old attachment goes first, so a failed attach leaves nothing attached, not the previous
    // platform.
    detach();
    if (!platform || !platform->hasGraphics()) return true;
    std::string why;
    backend_ = GlBackend::create(*platform, world(), settings_.shadowMapSize, why);
    if (!backend_) {
        if (error) *error = "renderer: " + why;
        return false;
    }
    // Set only once the backend exists, so platform_ and backend_ are either both set or both
    // null.
    platform_ = platform;
    return true;
}

void Renderer::detach() {
    backend_.reset();
    platform_ = nullptr;
    lists_.clear();
}

void Renderer::submit2D(const DrawList2D& list) {
    if (backend_) lists_.push_back(list);
}

void Renderer::submit2D(DrawList2D&& list) {
    if (backend_) lists_.push_back(std::move(list));
}

Camera* Renderer::mainCamera() {
    Camera* first = nullptr;
    Camera* main = nullptr;
    // One pass finds both candidates; the null checks keep the earliest of each, so with several
    // cameras marked main the first in the list wins.
    cameras_.forEach([&](Camera& c) {
        if (!first) first = &c;
        if (!main && c.isMain) main = &c;
    });
    return main ? main : first;
}

glm::ivec2 Renderer::framebufferSize() const { return platform_ ? platform_->framebufferSize() : glm::ivec2(0); }

glm::ivec2 Renderer::sceneSize() const { return backend_ ? backend_->sceneSize() : glm::ivec2(0); }

void Renderer::update() {
    Time& t = world().time();
    // Each system picks its own clock, so effects on unscaled time can sit beside scaled ones.
    particleSystems_.forEach([&](ParticleSystem& p) { p.simulate(p.useUnscaledTime ? t.gameUnscaledDeltaTime() : t.deltaTime()); });
}

void Renderer::lateUpdate() {
    const float dt = world().time().deltaTime();
    trailRenderers_.forEach([&](TrailRenderer& trail) { trail.sample(dt); });
}

void Renderer::render() {
    if (!backend_) return;
    builder_->build(*this, platform_->framebufferSize(), backend_->shadowMapSize(), *frame_);
    backend_->draw(*frame_, lists_, settings_, stats_);
    lists_.clear();
}

bool Renderer::captureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    return backend_ && backend_->capture(rgba, width, height);
}

bool Renderer::writeScreenshot(const std::string& path, std::string* error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!captureFrame(rgba, w, h)) {
        if (error) *error = "no frame to save: the renderer has no graphics platform attached";
        return false;
    }
    // The last argument is the row stride in bytes: four per pixel, with no padding between rows.
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        if (error) *error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

}  // namespace eng

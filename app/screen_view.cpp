#include "app/screen_view.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "game/enemies/enemy.h"
#include "game/ui/health_bar.h"

namespace app {

namespace {

constexpr float kChest = 1.f;  // metres above a character's feet where the eye judges him

}  // namespace

ScreenView::ScreenView(eng::World& world) {
    auto* renderer = world.module<eng::Renderer>();
    camera_ = renderer ? renderer->mainCamera() : nullptr;
    const auto* ui = world.module<eng::UiModule>();
    size_ = ui ? ui->screenSize() : eng::UiModule::kDefaultScreenSize;
}

bool ScreenView::shows(glm::vec3 feet) const {
    if (!camera_) return false;
    const glm::vec3 at = camera_->worldToScreenPoint(feet + eng::kUp * kChest, glm::ivec2(size_));
    return at.z > 0.f && at.x >= 0.f && at.x <= size_.x && at.y >= 0.f && at.y <= size_.y;
}

std::optional<glm::vec2> ScreenView::edgeWay(glm::vec3 feet) const {
    if (!camera_ || shows(feet)) return std::nullopt;
    const glm::vec3 at = camera_->worldToScreenPoint(feet + eng::kUp * kChest, glm::ivec2(size_));
    // Right and up on the screen, from its centre; behind the camera the picture is mirrored.
    glm::vec2 away(at.x - size_.x * 0.5f, size_.y * 0.5f - at.y);
    if (at.z <= 0.f) away = -away;
    // Up on the screen is ahead across the ground for a camera that looks down on the arena.
    const glm::vec3 right = camera_->transform().right(), forward = camera_->transform().forward();
    const glm::vec2 ground = glm::vec2(right.x, right.z) * away.x + glm::vec2(forward.x, forward.z) * away.y;
    if (glm::length(ground) < 1e-4f) return std::nullopt;
    return glm::normalize(ground);
}

float shownHealth(const bw::Enemy& enemy) {
    const bw::HealthBar* bar = enemy.object().getComponentInChildren<bw::HealthBar>();
    if (!bar) return 1.f;
    const eng::Canvas* canvas = bar->object().getComponent<eng::Canvas>();
    if (canvas && !canvas->enabled()) return 1.f;
    for (const eng::UiImage* image : bar->object().getComponentsInChildren<eng::UiImage>())
        if (image->type == eng::UiImage::Type::Filled) return image->fillAmount();
    return 1.f;
}

}  // namespace app

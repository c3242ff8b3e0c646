/*
 * Places edge markers for living enemies outside the view. Each late update projects every enemy's
 * chest to the screen, lets EdgePlace decide whether and where a marker is needed, and takes the
 * next marker from a pool that MarkerAt grows on demand. _shown is both the count of markers in
 * use and the index of the next free one, so the used ones stay at the front of _markers and the
 * rest are hidden at the end.
 */
#include "game/ui/offscreen_markers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(OffscreenMarkers);

namespace {

constexpr float kAimHeight = 1.f;  // metres above an enemy's feet: his chest

}  // namespace

// Stretches the line from the centre to the point until it meets the margin's rectangle. On
// 1920x1080 with margin 40, a point at (2880, 540) in front lies 1920 right of the centre; the
// room is 920, so the place is (1880, 540) and the angle 0. The outputs are left untouched when it
// returns false.
bool OffscreenMarkers::EdgePlace(glm::vec3 screen, glm::vec2 size, float margin, glm::vec2& place, float& angle) {
    const bool inFront = screen.z > 0.f;
    if (inFront && screen.x >= 0.f && screen.x <= size.x && screen.y >= 0.f && screen.y <= size.y) return false;
    const glm::vec2 centre = size * 0.5f;
    // y up from here on, as the canvas counts.
    glm::vec2 away(screen.x - centre.x, centre.y - screen.y);
    if (!inFront) away = -away;  // behind the camera the projection comes out mirrored
    // A point straight behind the camera has no direction to normalise; it gets the bottom edge.
    if (glm::length(away) < 1e-3f) away = {0.f, -1.f};
    // At least one pixel of room, or a margin wider than half the screen would turn the direction
    // round.
    const glm::vec2 room = glm::max(centre - glm::vec2(margin), glm::vec2(1.f));
    // The nearer of the two edges wins; an axis with almost no travel is left out instead of
    // divided by.
    const float reach = std::min(std::abs(away.x) > 1e-6f ? room.x / std::abs(away.x) : 1e9f,
                                 std::abs(away.y) > 1e-6f ? room.y / std::abs(away.y) : 1e9f);
    place = centre + away * reach;
    angle = glm::degrees(std::atan2(away.y, away.x));
    return true;
}

eng::Object* OffscreenMarkers::MarkerAt(size_t index) {
    while (_markers.size() <= index) {
        const eng::Object* source = _markerTemplate.source();
        if (!source) return nullptr;
        _markers.emplace_back(scene().instantiate(*source, &object()));
    }
    return _markers[index].get();
}

void OffscreenMarkers::onLateUpdate() {
    // Markers destroyed elsewhere leave empty references; one of those handed out by MarkerAt
    // would end the loop below early.
    std::erase_if(_markers, [](const eng::Ref<eng::Object>& m) { return !m; });
    _shown = 0;
    eng::Renderer* renderer = world().module<eng::Renderer>();
    eng::Camera* camera = renderer ? renderer->mainCamera() : nullptr;
    eng::UiModule* ui = world().module<eng::UiModule>();
    eng::Canvas* canvas = getComponentInParent<eng::Canvas>();
    if (camera && ui && canvas) {
        const glm::vec2 size = ui->screenSize();
        const eng::Canvas* root = canvas->rootCanvas();
        // EdgePlace works in pixels, the margin and the anchored position in canvas units. At
        // scale 2 a margin of 40 is 80 pixels, and a place at x 1840 becomes 920. The lower bound
        // keeps the division below finite.
        const float scale = std::max((root ? root : canvas)->scaleFactor(), 1e-3f);
        const glm::ivec2 framebuffer(static_cast<int>(size.x), static_cast<int>(size.y));
        for (const eng::Ref<Enemy>& ref : _enemies.update(scene())) {
            Enemy* enemy = ref.get();
            if (!enemy || !enemy->object().activeInHierarchy()) continue;
            if (!(enemy->Health() > 0.f) || enemy->object().isDestroying()) continue;
            const glm::vec3 at = enemy->transform().position() + eng::kUp * kAimHeight;
            glm::vec2 place;
            float angle = 0.f;
            if (!EdgePlace(camera->worldToScreenPoint(at, framebuffer), size, _margin * scale, place, angle)) continue;
            eng::Object* marker = MarkerAt(static_cast<size_t>(_shown));
            if (!marker) break;
            ++_shown;
            marker->setActive(true);
            if (auto* rt = marker->getComponent<eng::RectTransform>()) {
                // Anchored to the bottom-left corner, the origin from which place is counted.
                rt->setAnchors(glm::vec2(0.f), glm::vec2(0.f));
                rt->setAnchoredPosition(place / scale);
            }
            // A screen canvas shows a positive turn about z clockwise (seen on screen), so the
            // counter-clockwise angle goes in negated.
            marker->transform().setLocalRotation(glm::angleAxis(glm::radians(-angle), glm::vec3(0.f, 0.f, 1.f)));
        }
    }
    // Also hides every marker when the camera, UI module or canvas is absent, since _shown is then
    // still 0.
    for (size_t i = static_cast<size_t>(_shown); i < _markers.size(); ++i)
        if (eng::Object* m = _markers[i].get()) m->setActive(false);
}

}  // namespace bw

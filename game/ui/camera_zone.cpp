/*
 * Works out two separate things from the screen: world points for the four viewport corners when
 * the component is created, and the x of two border markers before the first frame. The chooser
 * found in onCreate supplies the card width that onStart needs, so the markers depend on that
 * lookup but not on the camera.
 */
#include "game/ui/camera_zone.h"

#include <glm/glm.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/abilities/ability_chooser.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(CameraZone);

namespace {

// The world point `depth` along the view through a viewport point ((0, 0) bottom-left, (1, 1)
// top-right).
glm::vec2 ViewportToWorld(const eng::Camera& camera, glm::ivec2 framebuffer, glm::vec2 viewport, float depth) {
    // Viewport y grows upwards and pixel y downwards, hence the flip: on a framebuffer 1080 high,
    // viewport y 0 becomes pixel 1080 and y 1 becomes pixel 0.
    const glm::vec2 pixel(viewport.x * static_cast<float>(framebuffer.x), (1.f - viewport.y) * static_cast<float>(framebuffer.y));
    const glm::vec3 direction = camera.screenPointToRay(pixel, framebuffer).direction;
    // The part of the ray that runs along the view. Dividing by it turns a depth into a distance
    // on the slanted ray: depth 10 with 0.8 along the view needs 12.5 units. A ray that does not
    // go forwards adds nothing, which also avoids dividing by zero.
    const float along = glm::dot(direction, camera.transform().forward());
    const glm::vec3 point = camera.transform().position() + (along > 0.f ? direction * (depth / along) : glm::vec3(0.f));
    return {point.x, point.y};
}

void PlaceX(eng::RectTransform& border, float x) {
    const glm::vec3 at = border.transform().position();
    border.transform().setPosition({x, at.y, 0.f});
}

}  // namespace

void CameraZone::onCreate() {
    _abilityChooser = getComponentInChildren<AbilityChooser>(true);
    if (!_abilityChooser)
        throw eng::NullReferenceError("null reference: CameraZone on \"" + object().path() +
                                      "\" has no AbilityChooser on its object or below");
    eng::Renderer* renderer = world().module<eng::Renderer>();
    _camera = renderer ? renderer->mainCamera() : nullptr;
    if (const eng::Camera* camera = _camera.get()) {
        // At least 1 by 1, so a framebuffer reported with a zero side still gives usable pixel
        // positions.
        const glm::ivec2 framebuffer = glm::max(renderer->framebufferSize(), glm::ivec2(1));
        _leftDownBorder = ViewportToWorld(*camera, framebuffer, {0.f, 0.f}, kCornerDepth);
        _rightDownBorder = ViewportToWorld(*camera, framebuffer, {1.f, 0.f}, kCornerDepth);
        _leftTopBorder = ViewportToWorld(*camera, framebuffer, {0.f, 1.f}, kCornerDepth);
        _rightTopBorder = ViewportToWorld(*camera, framebuffer, {1.f, 1.f}, kCornerDepth);
    }
}

void CameraZone::onStart() {
    // With a CardWidth of 300 and an offset of 20 this is 320, so on a screen 1920 wide the left
    // marker goes to x 320 and the right one to 1600. A negative offset moves both markers towards
    // their screen edges.
    const float w = Required(*this, _abilityChooser, "_abilityChooser").CardWidth() + static_cast<float>(_offsetX);
    const eng::UiModule* ui = world().module<eng::UiModule>();
    const float screenWidth = ui ? ui->screenSize().x : eng::UiModule::kDefaultScreenSize.x;
    PlaceX(Required(*this, _leftBorder, "_leftBorder"), w);
    PlaceX(Required(*this, _rightBorder, "_rightBorder"), screenWidth - w);
}

}  // namespace bw

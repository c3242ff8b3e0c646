/*
 * Records the laid-out field of view and mount position once at creation, then rewrites both in
 * each late update from the current screen size. Because the result is computed from the recorded
 * values and not from the last written ones, the adjustment never accumulates, and turning the
 * screen back to landscape restores the layout.
 */
#include "game/camera/portrait_framing.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/ui_module.h"

namespace bw {

BW_REGISTER_COMPONENT(PortraitFraming);

void PortraitFraming::onCreate() {
    if (eng::VirtualCamera* camera = _camera.get()) _designedFieldOfView = camera->fieldOfView;
    _designedPosition = transform().localPosition();
}

PortraitFraming::Framing PortraitFraming::FramingFor(float aspect) const {
    Framing framing{_designedFieldOfView, 1.f};
    // Written as a negation so that a NaN aspect also keeps the layout. A designed view of 0, left
    // when no camera was set at creation, ends here too.
    if (!(aspect > 0.f) || aspect >= _referenceAspect || _designedFieldOfView <= 0.f) return framing;
    // The half-width of the view at unit distance must stay what it is on the reference screen.
    const float halfWidth = std::tan(glm::radians(_designedFieldOfView) * 0.5f) * _referenceAspect;
    // With a 60 degree layout for 16:9 on a 9:16 screen, halfWidth is about 1.03 and wanted about
    // 1.82. An 80 degree limit gives widest as about 0.84, so the view stops at 80 and distance
    // becomes about 2.17.
    const float wanted = halfWidth / aspect;  // the half-height that gives it on this screen
    // A layout already wider than _maxFieldOfView is its own limit, so a narrow screen never
    // shrinks the view.
    const float widest = std::tan(glm::radians(std::max(_maxFieldOfView, _designedFieldOfView)) * 0.5f);
    if (wanted <= widest) {
        framing.fieldOfView = glm::degrees(2.f * std::atan(wanted));
    } else {
        framing.fieldOfView = std::max(_maxFieldOfView, _designedFieldOfView);
        framing.distance = wanted / widest;
    }
    return framing;
}

float PortraitFraming::ScreenAspect() const {
    const eng::UiModule* ui = world().module<eng::UiModule>();
    const glm::vec2 screen = ui ? ui->screenSize() : eng::UiModule::kDefaultScreenSize;
    return screen.y > 0.f ? screen.x / screen.y : _referenceAspect;
}

void PortraitFraming::onLateUpdate() {
    eng::VirtualCamera* camera = _camera.get();
    if (!camera) return;
    const Framing framing = FramingFor(ScreenAspect());
    camera->fieldOfView = framing.fieldOfView;
    transform().setLocalPosition(_designedPosition * framing.distance);
}

}  // namespace bw

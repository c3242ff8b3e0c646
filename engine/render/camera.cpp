/*
 * Builds the camera's matrices and uses them to convert between world points and framebuffer
 * pixels. Both conversions go through viewProjection, so they must be given the same framebuffer
 * size to agree. Enabling and disabling moves the camera in and out of the renderer's list.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

BW_REGISTER_COMPONENT(Camera);

glm::mat4 Camera::viewMatrix() const {
    const glm::vec3 eye = transform().position();
    const glm::quat r = transform().rotation();
    return glm::lookAtLH(eye, eye + r * glm::vec3(0, 0, 1), r * glm::vec3(0, 1, 0));
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float nearZ = std::max(nearClip, 1e-4f);
    // Keeps far beyond near, as equal planes would divide by zero: near 0.1 with far 0 gives about
    // 0.1001.
    const float farZ = std::max(farClip, nearZ * 1.001f);
    const float fov = std::clamp(fieldOfView, 1.f, 179.f);
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-4f), nearZ, farZ);
}

glm::mat4 Camera::viewProjection(glm::ivec2 fb) const {
    return projectionMatrix(fb.y > 0 ? float(fb.x) / float(fb.y) : 1.f) * viewMatrix();
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::ivec2 fb) const {
    const glm::vec4 clip = viewProjection(fb) * glm::vec4(world, 1.f);
    const float depth = (viewMatrix() * glm::vec4(world, 1.f)).z;
    // A point in the camera's own plane has w near 0 and no projection.
    if (std::abs(clip.w) < 1e-8f) return {0.f, 0.f, depth};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // NDC y points up and pixel y down, hence the flip: in 800x600, NDC (0, 1) lands on (400, 0).
    return {(ndc.x * 0.5f + 0.5f) * float(fb.x), (0.5f - ndc.y * 0.5f) * float(fb.y), depth};
}

Ray Camera::screenPointToRay(glm::vec2 pixel, glm::ivec2 fb) const {
    const glm::mat4 inverse = glm::inverse(viewProjection(fb));
    const glm::vec2 ndc(pixel.x / float(std::max(fb.x, 1)) * 2.f - 1.f, 1.f - pixel.y / float(std::max(fb.y, 1)) * 2.f);
    // NDC depth -1 is the near plane, so the ray starts there and not at the eye.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.f, 1.f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

void Camera::onEnable() { world().module<Renderer>()->cameras().add(this); }
void Camera::onDisable() { world().module<Renderer>()->cameras().remove(this); }

}  // namespace eng

#pragma once
// The camera the scene is drawn from. It looks along its object's +Z with +X to the right of the
// screen (a left-handed view). Virtual cameras move its object and may set its field of view.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace eng {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
};

class Camera : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("fieldOfView", &Camera::fieldOfView);
        f.field("nearClip", &Camera::nearClip);
        f.field("farClip", &Camera::farClip);
        f.field("clearColour", &Camera::clearColour);
        f.field("isMain", &Camera::isMain);
    }

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500.f;
    glm::vec4 clearColour{0.55f, 0.66f, 0.78f, 1.f};
    bool isMain = true;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;  // aspect = width / height
    glm::mat4 viewProjection(glm::ivec2 framebuffer) const;
    // Pixels from the top-left of a framebuffer of that size; z is the distance along the view
    // (negative behind the camera).
    glm::vec3 worldToScreenPoint(glm::vec3 world, glm::ivec2 framebuffer) const;
    // The ray from the camera through a pixel (top-left origin).
    Ray screenPointToRay(glm::vec2 pixel, glm::ivec2 framebuffer) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng

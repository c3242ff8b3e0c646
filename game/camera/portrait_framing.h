#pragma once
// Keeps the fight framed on a tall screen as on the landscape screen the camera was laid out for.
// A camera's field of view is vertical, so turning the phone upright would narrow what it shows
// from side to side and leave the enemies at the walls off the screen. On a screen narrower than
// _referenceAspect this widens the camera's view until it spans as much across as it did, up to
// _maxFieldOfView, and beyond that moves the object it sits on (the camera's mount) back along its
// offset from the rig, so the same ground stays in view. Landscape screens keep the layout as is.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class VirtualCamera;
}

namespace bw {

class PortraitFraming : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_camera", &PortraitFraming::_camera);
        f.field("_referenceAspect", &PortraitFraming::_referenceAspect, eng::atLeast(0.1));
        f.field("_maxFieldOfView", &PortraitFraming::_maxFieldOfView, eng::between(10, 150));
    }

    void onCreate() override;
    void onLateUpdate() override;

    // The vertical field of view and the mount's distance factor for a screen of this aspect
    // (width / height), from the camera's laid-out field of view.
    struct Framing {
        float fieldOfView = 60.f;
        float distance = 1.f;
    };
    Framing FramingFor(float aspect) const;

private:
    float ScreenAspect() const;

    eng::Ref<eng::VirtualCamera> _camera;
    float _referenceAspect = 16.f / 9.f;
    float _maxFieldOfView = 80.f;  // degrees, vertical
    float _designedFieldOfView = 0.f;
    glm::vec3 _designedPosition{0.f};  // the mount's local position as laid out
};

}  // namespace bw

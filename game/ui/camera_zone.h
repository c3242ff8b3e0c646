#pragma once
// Places the two border markers of the ability-card area: before the first frame the left one
// goes to x = half a card's share of the screen (the chooser's CardWidth) + _offsetX and the
// right one as far in from the screen's right edge, both at z 0, keeping their heights. The
// chooser is the one on this object or below it.
//
// It also notes where the main camera's viewport corners lie in the world at depth 0 (the
// camera's own position for a perspective camera); nothing reads them yet.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

namespace bw {

class AbilityChooser;

class CameraZone : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_leftBorder", &CameraZone::_leftBorder);
        f.field("_rightBorder", &CameraZone::_rightBorder);
        f.field("_offsetX", &CameraZone::_offsetX);  // pixels
    }

    static constexpr float kCornerDepth = 0.f;  // along the camera's view

    // Finds the chooser (required) and the main camera (a world without one leaves the corners at 0).
    void onCreate() override;
    void onStart() override;

    glm::vec2 LeftDownBorder() const { return _leftDownBorder; }
    glm::vec2 RightDownBorder() const { return _rightDownBorder; }
    glm::vec2 LeftTopBorder() const { return _leftTopBorder; }
    glm::vec2 RightTopBorder() const { return _rightTopBorder; }

private:
    eng::Ref<eng::RectTransform> _leftBorder;
    eng::Ref<eng::RectTransform> _rightBorder;
    int _offsetX = 0;  // pixels
    eng::Ref<AbilityChooser> _abilityChooser;
    eng::Ref<eng::Camera> _camera;
    glm::vec2 _leftDownBorder{0.f};
    glm::vec2 _rightDownBorder{0.f};
    glm::vec2 _leftTopBorder{0.f};
    glm::vec2 _rightTopBorder{0.f};
};

}  // namespace bw

#pragma once
// Marks the enemies the camera does not show: for each living enemy off the screen (or behind
// the camera) a marker sits at the screen's edge, _margin in from it, on the line from the
// screen's centre towards him, and points his way. Markers are made from _markerTemplate as
// needed and hidden, not destroyed, when fewer are needed.
//
// The component sits on a full-screen element of a screen canvas; its markers are its children.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_watch.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"

namespace eng {
class Camera;
}

namespace bw {

class Enemy;

class OffscreenMarkers : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_markerTemplate", &OffscreenMarkers::_markerTemplate);
        f.field("_margin", &OffscreenMarkers::_margin, eng::atLeast(0));
    }

    void onLateUpdate() override;

    // Where a marker goes for a point the camera sees at `screen` (pixels from the top-left, z
    // the distance along the view, negative behind), on a screen of `size`, `margin` pixels in
    // from its edges; false when the point is on the screen and needs none. `angle` is the
    // marker's turn, in degrees counter-clockwise from pointing right, on a y-up screen.
    static bool EdgePlace(glm::vec3 screen, glm::vec2 size, float margin, glm::vec2& place, float& angle);

    // The markers shown this frame, for tests.
    int ShownCount() const { return _shown; }

private:
    eng::Object* MarkerAt(size_t index);

    eng::TemplateRef _markerTemplate;
    float _margin = 40.f;  // canvas units from the screen's edge
    std::vector<eng::Ref<eng::Object>> _markers;
    // Caught up with as they join (a scan of the whole scene every frame cost more than the markers).
    eng::JoinedComponents<Enemy> _enemies;
    int _shown = 0;
};

}  // namespace bw

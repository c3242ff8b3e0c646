#pragma once
// A smooth path through waypoints (Catmull-Rom), measured and walked by distance. Path
// positions are distances along the path from its first waypoint, in the track's own units.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace eng {

class CameraTrack : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("waypoints", &CameraTrack::waypoints);
        f.field("looped", &CameraTrack::looped);
    }

    std::vector<glm::vec3> waypoints;  // in this object's space
    bool looped = false;               // the last waypoint runs on into the first

    float length() const;
    // Wrapped into [0, length) on a looped track, clamped into [0, length] on an open one.
    float normalizePosition(float pathPosition) const;
    // World position at a path position (normalised first). No waypoints: the track's own position.
    glm::vec3 evaluate(float pathPosition) const;
    glm::vec3 evaluateLocal(float pathPosition) const;

private:
    void refresh() const;
    glm::vec3 pointAt(float spline) const;  // spline parameter: segment index + fraction

    // The distance table is rebuilt whenever the waypoints or the loop flag change.
    mutable std::vector<glm::vec3> measuredPoints_;
    mutable bool measuredLooped_ = false;
    mutable bool measured_ = false;
    mutable std::vector<float> distances_;  // distance at each sample, kSamplesPerSegment per segment
};

}  // namespace eng

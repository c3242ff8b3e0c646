/*
 * Turns waypoints into a curve that can be walked at even speed. refresh samples the curve into a
 * table of running distances, and evaluateLocal searches that table to turn a distance back into a
 * spline parameter for pointAt. The table is a cache in mutable members, so const calls may
 * rewrite it. pointAt reads the cached waypoints and needs at least two, so refresh has to run
 * first.
 */
#include "engine/camera/camera_track.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "engine/reflect/fields.h"

namespace eng {

namespace {
constexpr int kSamplesPerSegment = 128;  // keeps speed along the curve within about 0.5%
}

void CameraTrack::refresh() const {
    if (measured_ && measuredLooped_ == looped && measuredPoints_ == waypoints) return;
    measuredPoints_ = waypoints;
    measuredLooped_ = looped;
    measured_ = true;
    distances_.clear();
    const size_t n = waypoints.size();
    if (n < 2) return;
    // A loop has one more segment, from the last waypoint to the first: 4 waypoints give 4
    // segments and 513 table entries, against 3 and 385 when open.
    const int segments = static_cast<int>(looped ? n : n - 1);
    const int samples = segments * kSamplesPerSegment;
    distances_.reserve(static_cast<size_t>(samples) + 1);
    distances_.push_back(0.f);
    glm::vec3 previous = pointAt(0.f);
    for (int k = 1; k <= samples; ++k) {
        const glm::vec3 p = pointAt(static_cast<float>(k) / kSamplesPerSegment);
        distances_.push_back(distances_.back() + glm::length(p - previous));
        previous = p;
    }
}

glm::vec3 CameraTrack::pointAt(float spline) const {
    const auto& w = measuredPoints_;
    const int n = static_cast<int>(w.size());
    const int segments = looped ? n : n - 1;
    // The clamp lets the very end of the curve work: with 4 segments, spline = 4 becomes segment 3
    // with t = 1.
    const int segment = std::clamp(static_cast<int>(std::floor(spline)), 0, segments - 1);
    const float t = std::clamp(spline - static_cast<float>(segment), 0.f, 1.f);
    // Open ends get a mirrored neighbour so the curve leaves the end waypoint straight.
    auto at = [&](int i) -> glm::vec3 {
        // The second modulo handles negative indices, as % keeps the sign: with n = 4, -1 becomes
        // 3.
        if (looped) return w[static_cast<size_t>(((i % n) + n) % n)];
        if (i < 0) return 2.f * w[0] - w[1];
        if (i >= n) return 2.f * w[static_cast<size_t>(n - 1)] - w[static_cast<size_t>(n - 2)];
        return w[static_cast<size_t>(i)];
    };
    const glm::vec3 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
    const float t2 = t * t, t3 = t2 * t;
    // Uniform Catmull-Rom: t = 0 gives exactly p1 and t = 1 exactly p2, so the curve passes
    // through every waypoint.
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

float CameraTrack::length() const {
    refresh();
    return distances_.empty() ? 0.f : distances_.back();
}

float CameraTrack::normalizePosition(float pathPosition) const {
    const float total = length();
    if (!(total > 0.f) || !std::isfinite(pathPosition)) return 0.f;
    return looped ? repeat(pathPosition, total) : std::clamp(pathPosition, 0.f, total);
}

glm::vec3 CameraTrack::evaluateLocal(float pathPosition) const {
    refresh();
    if (waypoints.empty()) return glm::vec3(0.f);
    if (distances_.empty()) return waypoints.front();
    const float d = normalizePosition(pathPosition);
    // The first sample at or past d; the point lies between it and the one before.
    const auto it = std::lower_bound(distances_.begin() + 1, distances_.end(), d);
    // The search starts at entry 1, so k - 1 is a valid index. With distances 0, 2, 5 and d = 3, k
    // is 2 and the fraction 1/3.
    const auto k = static_cast<int>(std::min(it, distances_.end() - 1) - distances_.begin());
    const float d0 = distances_[static_cast<size_t>(k - 1)], d1 = distances_[static_cast<size_t>(k)];
    // Coinciding waypoints give samples with no distance between them, where the division would be
    // by zero.
    const float fraction = d1 > d0 ? (d - d0) / (d1 - d0) : 0.f;
    return pointAt((static_cast<float>(k - 1) + clamp01(fraction)) / kSamplesPerSegment);
}

glm::vec3 CameraTrack::evaluate(float pathPosition) const {
    return transform().transformPoint(evaluateLocal(pathPosition));
}

BW_REGISTER_COMPONENT(CameraTrack);

}  // namespace eng

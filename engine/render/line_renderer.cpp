/*
 * Keeps the points of two kinds of ribbon for the renderer to draw: points handed in by code, and
 * a trail that records where its object has been. Both components are in the renderer's lists
 * between onEnable and onDisable. The trail changes over time through sample, which ages its
 * points, drops the old ones and then may add one.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

BW_REGISTER_COMPONENT(LineRenderer);
BW_REGISTER_COMPONENT(TrailRenderer);

std::vector<glm::vec3> LineRenderer::worldPoints() const {
    if (useWorldSpace) return points_;
    std::vector<glm::vec3> out;
    out.reserve(points_.size());
    for (auto& p : points_) out.push_back(transform().transformPoint(p));
    return out;
}

void LineRenderer::onEnable() { world().module<Renderer>()->lineRenderers().add(this); }
void LineRenderer::onDisable() { world().module<Renderer>()->lineRenderers().remove(this); }

void TrailRenderer::setEmitting(bool on) {
    // A trail switched back on starts where the object is now, not from where it stopped.
    if (on && !emitting_) points_.clear();
    emitting_ = on;
}

void TrailRenderer::sample(float dt) {
    for (auto& p : points_) p.age += std::max(dt, 0.f);
    // This comes before the emitting check, so a trail that is switched off still loses its
    // points.
    std::erase_if(points_, [&](const Point& p) { return p.age > time; });
    if (!emitting_) return;
    const glm::vec3 here = transform().position();
    // Spacing is measured from the newest point left; once all have expired, an object standing
    // still lays one again.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, 0.f});
}

void TrailRenderer::onEnable() {
    points_.clear();
    world().module<Renderer>()->trailRenderers().add(this);
}
void TrailRenderer::onDisable() { world().module<Renderer>()->trailRenderers().remove(this); }

}  // namespace eng

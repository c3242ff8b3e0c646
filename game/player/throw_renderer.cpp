/*
 * Redraws the arc on each update that has a target. onCreate fixes the number of points, and
 * onUpdate rewrites them in place and hands them to the line.
 */
#include "game/player/throw_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(ThrowRenderer);

void ThrowRenderer::onCreate() {
    if (_animationCurve) _animationCurve->Validate();
    // A negative count becomes 0 here; cast directly it would turn into a huge size.
    const size_t count = static_cast<size_t>(std::max<std::int32_t>(_pointCount, 0));
    _points.assign(count, glm::vec3(0.f));
    if (eng::LineRenderer* line = _lineRenderer.get()) line->setPointCount(count);
}

void ThrowRenderer::onUpdate() {
    const Enemy* enemy = Target();
    if (!enemy) return;
    const glm::vec3 own = transform().position();
    const glm::vec3 target = enemy->transform().position();
    const JumpCurve* curve = _animationCurve.get();
    for (size_t i = 0; i < _points.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(_points.size());
        // A profile value of 0.5 at height 6 lifts the point by 3, which puts it 3.8 above the
        // hero.
        const float lift = (curve ? curve->Evaluate(t) : 0.f) * _height;
        _points[i] = {own.x + (target.x - own.x) * t, lift + own.y + kStartHeight, own.z + (target.z - own.z) * t};
    }
    if (eng::LineRenderer* line = _lineRenderer.get()) line->setPoints(_points);
}

}  // namespace bw

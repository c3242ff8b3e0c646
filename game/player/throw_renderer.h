#pragma once
// The throw indicator: the arc a thrown spell would take from the hero to the current enemy,
// drawn as a line whose heights follow a profile over the way, relative to the hero's height.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "engine/render/line_renderer.h"
#include "game/player/enemy_indicator.h"
#include "game/player/player_jumper.h"

namespace bw {

class ThrowRenderer : public EnemyIndicator {
public:
    template <class F>
    static void declareFields(F& f) {
        EnemyIndicator::declareFields(f);
        f.field("_lineRenderer", &ThrowRenderer::_lineRenderer);
        f.field("_animationCurve", &ThrowRenderer::_animationCurve);
        f.field("_height", &ThrowRenderer::_height);
        f.field("_pointCount", &ThrowRenderer::_pointCount);
    }

    // Checks the profile and sizes the line and the point list to _pointCount.
    void onCreate() override;
    // Point i at t = i / _pointCount: the ground point that far from the hero to the enemy,
    // raised by profile(t) x _height + 0.8 above the hero. The last point stops one step short.
    void onUpdate() override;

    static constexpr float kStartHeight = 0.8f;  // above the hero's feet: about his hand

    const std::vector<glm::vec3>& Points() const { return _points; }

private:
    eng::Ref<eng::LineRenderer> _lineRenderer;
    // Height profile over the way, 0 at the hero and 1 at the enemy; none draws a flat line.
    eng::AssetRef<JumpCurve> _animationCurve;
    float _height = 6.f;
    std::int32_t _pointCount = 10;
    std::vector<glm::vec3> _points;
};

}  // namespace bw

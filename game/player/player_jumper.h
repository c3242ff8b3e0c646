#pragma once
// The hero's height along a jump at an enemy, from how much of the ground distance to the
// landing point is covered. The mover reads Height every physics step while it jumps.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"

namespace bw {

// Jump height profile: (progress, value) keys joined by straight lines, progress rising from key
// to key. Before the first key the first value holds, after the last the last value.
//   {"type": "JumpCurve", "keys": [[0, 0], [0.4, 1], [1, 0]]}
class JumpCurve : public eng::Asset {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("keys", &JumpCurve::keys);
    }

    std::vector<glm::vec2> keys;

    // An empty curve is 0 everywhere.
    float Evaluate(float progress) const;
    // Keys whose progress goes backwards are a content error naming the asset and the key.
    void Validate() const;
};

class PlayerJumper : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_animationCurve", &PlayerJumper::_animationCurve);
        f.field("_heightMultiplier", &PlayerJumper::_heightMultiplier);
        f.field("_layerIndex", &PlayerJumper::_layerIndex);
        f.operation("StopJump", &PlayerJumper::StopJump);
        f.operation("TryStopJump", &PlayerJumper::TryStopJump);
    }

    // Checks the curve, then stays disabled until a jump starts.
    void onCreate() override;
    void onUpdate() override;

    // Lands one unit beyond targetPosition along the line from the hero, starting at startHeight.
    void StartJump(float startHeight, glm::vec3 targetPosition);
    void StopJump();
    void TryStopJump(float progress);

    float Height() const { return _height; }

private:
    static constexpr float kEndProgress = 0.95f;

    eng::AssetRef<JumpCurve> _animationCurve;
    float _heightMultiplier = 1.f;
    float _height = 0.f;       // world y
    float _startHeight = 0.f;  // world y at take-off
    float _startTime = 0.f;
    float _fullDistance = 0.f;  // horizontal, take-off to landing
    float _lastProgress = 0.f;
    std::int32_t _layerIndex = 2;
    glm::vec3 _targetPoint{0.f};
    glm::vec3 _startPoint{0.f};
};

}  // namespace bw

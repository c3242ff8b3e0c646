/*
 * Computes the hero's height during a jump from the share of ground covered, not from time.
 * StartJump fixes both end points and enables the component; each update then evaluates the curve
 * until the end progress disables it again. Height keeps its last value afterwards.
 */
#include "game/player/player_jumper.h"

#include <algorithm>
#include <string>

#include "engine/core/error.h"
#include "engine/math/math.h"
#include "game/player/math_func.h"

namespace bw {

BW_REGISTER_ASSET(JumpCurve);
BW_REGISTER_COMPONENT(PlayerJumper);

float JumpCurve::Evaluate(float progress) const {
    if (keys.empty()) return 0.f;
    if (progress <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const glm::vec2 a = keys[i - 1], b = keys[i];
        // With keys (0.4, 1) and (1, 0), progress 0.7 gives 1 - 0.3 / 0.6 = 0.5. The check avoids
        // dividing by zero for keys of equal progress, which Validate accepts.
        if (progress <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (progress - a.x) / (b.x - a.x) : b.y;
    }
    return keys.back().y;
}

void JumpCurve::Validate() const {
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].x < keys[i - 1].x)
            throw eng::ContentError(assetPath(), "/keys/" + std::to_string(i),
                                    "progress " + std::to_string(keys[i].x) + " comes before the previous key's " +
                                        std::to_string(keys[i - 1].x) + "; keys must be in rising progress");
}

void PlayerJumper::onCreate() {
    if (_animationCurve) _animationCurve->Validate();
    setEnabled(false);
}

void PlayerJumper::StartJump(float startHeight, glm::vec3 targetPosition) {
    _startPoint = transform().position();
    // On level ground, a target 5 units away gives a full distance of 6, and the jump ends at 0.95
    // of it, after 5.7 units.
    _targetPoint = targetPosition + eng::safeNormalize(targetPosition - _startPoint);
    _fullDistance = MathFunc::GetProjectonDistance(_startPoint, _targetPoint);
    _lastProgress = 0.f;
    _height = _startHeight = startHeight;
    setEnabled(true);
}

void PlayerJumper::onUpdate() {
    const float covered = _fullDistance - MathFunc::GetProjectonDistance(transform().position(), _targetPoint);
    // A jump straight up (no ground to cover) counts as done.
    float progress = _fullDistance > 0.f ? std::clamp(covered / _fullDistance, 0.f, 1.f) : 1.f;
    // Progress never falls, so a hero shoved backwards does not replay part of the curve.
    progress = std::max(progress, _lastProgress);
    _lastProgress = progress;
    _height = _animationCurve->Evaluate(progress) * _heightMultiplier + _startHeight;
    TryStopJump(progress);
}

void PlayerJumper::StopJump() { setEnabled(false); }

void PlayerJumper::TryStopJump(float progress) {
    if (progress >= kEndProgress) StopJump();
}

}  // namespace bw

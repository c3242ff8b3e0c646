#pragma once
// What the movers of the buff rings share: the holder of the ring's objects (its children)
// turns for _durationRotation seconds per Rotate(), and ReduceScale() shrinks every child.
//
// Rotate() turns the holder every frame by _rotation x _speedRotation x the frame time (degrees,
// about its own axes) until _elapsedTime reaches _durationRotation, then resets it. Rotations
// started while one runs share _elapsedTime: together they turn faster and the first ends sooner.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

namespace bw {

class TransformableOfChildren : public eng::Component {
public:
    // Every child to _minScaleValue, uniformly, over _durationReduceScaling.
    void ReduceScale();
    void Rotate();

    float ElapsedTime() const { return _elapsedTime; }

protected:
    struct Defaults {
        float maxScale;
        float increaseDuration;
        float reduceDuration;
        float rotationDuration;
    };
    explicit TransformableOfChildren(Defaults defaults)
        : _durationIncreaseScaling(defaults.increaseDuration),
          _durationReduceScaling(defaults.reduceDuration),
          _maxScaleValue(defaults.maxScale),
          _durationRotation(defaults.rotationDuration) {}

    // Every child to `scale`, uniformly, over `duration`.
    void ScaleChildren(float scale, float duration);

    glm::vec3 _rotation{0.f, 90.f, 0.f};  // degrees per second per unit of speed
    float _speedRotation = 1.f;
    float _durationIncreaseScaling;
    float _durationReduceScaling;
    float _minScaleValue = 0.f;
    float _maxScaleValue;
    float _elapsedTime = 0.f;
    float _durationRotation;

private:
    eng::Sequence Rotation();
};

}  // namespace bw

#pragma once
// Pops a spawned object into view: from a tenth of a unit to 1.4 times its own scale in 0.5 s,
// then back to its own scale in 0.2 s, both linear.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"
#include "engine/tween/tween.h"

namespace bw {

class SizeScaler : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_targetSize", &SizeScaler::_targetSize);
        f.operation("DoTargetSize", &SizeScaler::DoTargetSize);
    }

    static constexpr float kStartSize = 0.1f;
    static constexpr float kOvershoot = 1.4f;
    static constexpr float kGrowTime = 0.5f;    // seconds
    static constexpr float kSettleTime = 0.2f;  // seconds

    // Takes the object's local scale as the target and plays the pop from kStartSize. A pop that
    // is still playing stops where it is first (its scale becomes the new target).
    void DoTargetSize();

private:
    glm::vec3 _targetSize{1.f};
    eng::TweenSequence _pop;
};

}  // namespace bw

#pragma once
// The tutorial's finger hint: each time it is shown the finger rises by _yAxisDelta (world units;
// UI pixels on a screen canvas) while it swells to 1.3 times, over a second, again and again.
// Every showing starts from the finger's rest place and size, so hiding and showing it while the
// hero walks in and out of its area never lets it creep away or grow.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/tween/tween.h"

namespace eng {
class UiImage;
}

namespace bw {

class UpFingerAnimator : public eng::Component {
public:
    static constexpr float kDuration = 1.f;    // seconds of one rise
    static constexpr float kPeakScale = 1.3f;  // of every axis, at the top

    template <class F>
    static void declareFields(F& f) {
        f.field("_fingerImage", &UpFingerAnimator::_fingerImage);
        f.field("_yAxisDelta", &UpFingerAnimator::_yAxisDelta);
    }

    // Notes the finger's rest place and size.
    void onCreate() override;
    void onEnable() override;

private:
    eng::Ref<eng::UiImage> _fingerImage;
    float _yAxisDelta = 40.f;
    glm::vec3 _restLocalPosition{0.f};
    glm::vec3 _restLocalScale{1.f};
    eng::Tween _rise;
    eng::Tween _swell;
};

}  // namespace bw

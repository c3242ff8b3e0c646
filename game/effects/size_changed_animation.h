#pragma once
// An endless pulse: the object's scale goes to 1.07 times its horizontal (x) scale on every axis
// and back, 0.7 s each way, linear.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Billboard;
}

namespace bw {

class SizeChangedAnimation : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_spriteRenderer", &SizeChangedAnimation::_spriteRenderer);
    }

    static constexpr float kPulseScale = 1.07f;
    static constexpr float kHalfPeriod = 0.7f;  // seconds each way

    void onStart() override;

private:
    eng::Ref<eng::Billboard> _spriteRenderer;  // kept for the template; the pulse scales the object
};

}  // namespace bw

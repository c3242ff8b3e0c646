#pragma once
// A debugging aid: drives a body with the keyboard axes, "Horizontal" along x and "Vertical"
// along y, 10 units per second at full tilt, every physics step.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Rigidbody;
}

namespace bw {

class RagdollTest : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_rigidbody", &RagdollTest::_rigidbody);
    }

    static constexpr float kSpeed = 10.f;  // units per second per unit of axis

    void onFixedUpdate() override;

private:
    eng::Ref<eng::Rigidbody> _rigidbody;
};

}  // namespace bw

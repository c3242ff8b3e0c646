#pragma once
// Keeps ragdoll limbs from flying off: every physics step while enabled, each axis of each
// limb's velocity is clamped to +-maxSpeed and each axis of its spin to +-maxAngularSpeed.
// It runs before the step's simulation, so gravity can add one step's worth on top.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Rigidbody;
}

namespace bw {

class RagdollStabilisator : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_rigidbodys", &RagdollStabilisator::_rigidbodys);
        f.field("maxSpeed", &RagdollStabilisator::maxSpeed);
        f.field("maxAngularSpeed", &RagdollStabilisator::maxAngularSpeed);
    }

    void onFixedUpdate() override;

    void SetRidgidbodies(const std::vector<eng::Ref<eng::Rigidbody>>& bodies);
    // Sets the bodies and enables the component.
    void Enable(const std::vector<eng::Ref<eng::Rigidbody>>& bodies);

    float maxSpeed = 5.f;         // units per second, per axis
    float maxAngularSpeed = 5.f;  // radians per second, per axis

private:
    std::vector<eng::Ref<eng::Rigidbody>> _rigidbodys;
};

}  // namespace bw

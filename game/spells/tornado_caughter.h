#pragma once
// Put on an enemy a tornado has caught: a spring ties its body to the tornado's body (sideways
// only, the anchor follows the enemy's height), and every physics step a force sweeps it round
// the tornado's axis and lifts it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Rigidbody;
class SpringJoint;
}  // namespace eng

namespace bw {

class Tornado;

class TornadoCaughter : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}

    static constexpr float kSweepAngle = 130.f;  // degrees about the axis from the outward direction

    void onCreate() override;
    void onUpdate() override;
    void onFixedUpdate() override;

    // Switches the caughter on and ties the body to tornadoRigidbody with a spring of springForce
    // (a spring from an earlier catch is replaced).
    void Init(Tornado* tornadoRef, eng::Rigidbody* tornadoRigidbody, float springForce);
    // Switches the caughter off and removes its spring at once.
    void Release();

    eng::Rigidbody* Rigidbody() const;
    // The spring tying the enemy to its tornado; nullptr once released.
    eng::SpringJoint* Spring() const;

private:
    void RemoveSpring();

    eng::Ref<Tornado> _tornadoReference;
    eng::Ref<eng::SpringJoint> _spring;
    eng::Ref<eng::Rigidbody> _rigidbody;
};

}  // namespace bw

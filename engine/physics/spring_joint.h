#pragma once
// A spring between this object's Rigidbody and `connectedBody` (or a fixed point in the world when
// there is none). Rest length is zero: the spring pulls `anchor` towards `connectedAnchor` with
// `spring` newtons per metre and damps their relative speed with `damper` newton-seconds per metre.
// Rotation is free. The two bodies do not collide with each other.
//
// All fields may change every frame. Destroying or disabling the component removes the spring. If
// the connected body is destroyed the spring is dropped at the next step and stays dropped until
// connectedBody is set again.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/fields.h"

namespace eng {

namespace physics_detail {
class Simulation;
}

class SpringJoint : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("connectedBody", &SpringJoint::connectedBody);
        f.field("spring", &SpringJoint::spring);
        f.field("damper", &SpringJoint::damper);
        f.field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor);
        f.field("anchor", &SpringJoint::anchor);
        f.field("connectedAnchor", &SpringJoint::connectedAnchor);
    }

    Ref<Rigidbody> connectedBody;
    float spring = 10.f;  // N/m, used as given (never clamped for stability)
    float damper = 0.2f;  // N*s/m
    // When set, connectedAnchor is computed once, when the spring is made, as the point where
    // `anchor` is at that moment, so the spring starts relaxed.
    bool autoConfigureConnectedAnchor = false;
    glm::vec3 anchor{0.f};           // in this object's local space
    glm::vec3 connectedAnchor{0.f};  // in the connected body's local space, or world space

    // True while the spring exists in the simulation.
    bool isConnected() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class physics_detail::Simulation;
    uint64_t physicsKey_ = 0;
};

}  // namespace eng

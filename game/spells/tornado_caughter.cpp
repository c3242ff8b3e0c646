/*
 * Holds a caught enemy on a spring and pushes it with a fresh force each physics step. Init
 * supplies the tornado whose axis, lift and strength onFixedUpdate reads back every step, so no
 * force acts before it or once that tornado is gone. Init and Release both clear the old spring
 * through RemoveSpring.
 */
#include "game/spells/tornado_caughter.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"
#include "game/spells/tornado.h"

namespace bw {

BW_REGISTER_COMPONENT(TornadoCaughter);

void TornadoCaughter::onCreate() { _rigidbody = getComponent<eng::Rigidbody>(); }

void TornadoCaughter::Init(Tornado* tornadoRef, eng::Rigidbody* tornadoRigidbody, float springForce) {
    setEnabled(true);
    _tornadoReference = tornadoRef;
    RemoveSpring();
    auto* spring = object().addComponent<eng::SpringJoint>();
    spring->spring = springForce;
    spring->connectedBody = tornadoRigidbody;
    spring->autoConfigureConnectedAnchor = false;
    spring->connectedAnchor = glm::vec3(0.f, transform().position().y, 0.f);
    _spring = spring;
}

void TornadoCaughter::onUpdate() {
    // The anchor rides at the enemy's own height, so the spring only pulls sideways.
    if (eng::SpringJoint* spring = _spring.get()) spring->connectedAnchor.y = transform().position().y;
}

void TornadoCaughter::onFixedUpdate() {
    Tornado* tornado = _tornadoReference.get();
    eng::Rigidbody* body = _rigidbody.get();
    if (!tornado || !body) return;
    const glm::vec3 axis = tornado->RotationAxis();
    const glm::vec3 outward =
        eng::safeNormalize(eng::projectOnPlane(transform().position() - tornado->transform().position(), axis));
    // With axis +Y, outward +X and 45 degrees of lift, sweep turns from (-0.64, 0, -0.77) into
    // (-0.64, 0.54, -0.54): inward, round and up.
    glm::vec3 sweep = glm::angleAxis(glm::radians(kSweepAngle), axis) * outward;
    // An enemy exactly on the axis has no outward direction: sweep is then zero, and this turn,
    // which needs a unit axis, is skipped.
    if (outward != glm::vec3(0.f)) sweep = glm::angleAxis(glm::radians(tornado->Lift()), outward) * sweep;
    body->addForce(sweep * tornado->RotationStrength());
}

void TornadoCaughter::Release() {
    setEnabled(false);
    RemoveSpring();
}

void TornadoCaughter::RemoveSpring() {
    if (eng::SpringJoint* spring = _spring.get()) {
        spring->setEnabled(false);  // the spring leaves the simulation now, not at the end of the frame
        spring->destroy();
    }
    _spring.reset();
}

eng::Rigidbody* TornadoCaughter::Rigidbody() const { return _rigidbody.get(); }

eng::SpringJoint* TornadoCaughter::Spring() const { return _spring.get(); }

}  // namespace bw

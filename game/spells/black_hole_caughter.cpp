/*
 * Pulls one enemy's body by adding to its velocity, and makes it kinematic again on release.
 * BlackHole calls Caught on every update of its lifetime and Release once at the end.
 */
#include "game/spells/black_hole_caughter.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"

namespace bw {

BW_REGISTER_COMPONENT(BlackHoleCaughter);

void BlackHoleCaughter::onCreate() { _rigidbody = getComponent<eng::Rigidbody>(); }

void BlackHoleCaughter::Caught(glm::vec3 position, float intensity, float minDistance) {
    eng::Rigidbody* body = _rigidbody.get();
    // Tested before anything is switched, so a body that is too heavy keeps its state; a mass of
    // exactly 1000 is still pulled.
    if (!body || body->mass > kMaxPulledMass) return;
    setEnabled(true);
    // Switching only on a real change: a switch starts the body from rest.
    if (body->isKinematic) body->setKinematic(false);
    const glm::vec3 from = body->transform().position();
    if (eng::horizontalDistance(from, position) < minDistance) return;
    const glm::vec3 towards = eng::safeNormalize(position - from);
    // The gain adds up over frames: intensity 10 and a 0.02 s frame add 0.2 units per second each
    // time.
    body->setVelocity(body->velocity() + towards * (time().deltaTime() * intensity));
}

void BlackHoleCaughter::Release() {
    setEnabled(false);
    if (eng::Rigidbody* body = _rigidbody.get()) body->setKinematic(true);
}

}  // namespace bw

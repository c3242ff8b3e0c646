/*
 * Collects the limb bodies at creation, keeps them kinematic from the start, and releases them
 * either through SetKinenaticState or through one of the two Activate forms. Both forms first pass
 * through BeginActivation, which detaches the body and spawns the blood, then push each limb and
 * finally switch the character object off.
 */
#include "game/effects/ragdoll_activator.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/effects/ragdoll_stabilisator.h"

namespace bw {

BW_REGISTER_COMPONENT(RagdollActivator);

void RagdollActivator::onCreate() {
    _ragdollStabilisator = getComponent<RagdollStabilisator>();
    _rigidbodys.clear();
    for (eng::Rigidbody* body : object().getComponentsInChildren<eng::Rigidbody>()) _rigidbodys.emplace_back(body);
}

void RagdollActivator::onStart() {
    if (auto* stabilisator = _ragdollStabilisator.get()) stabilisator->SetRidgidbodies(_rigidbodys);
    SetKinenaticState(true);
}

void RagdollActivator::SetKinenaticState(bool isActive) {
    if (auto* animator = _animator.get()) animator->setEnabled(isActive);
    for (const auto& ref : _rigidbodys)
        if (auto* body = ref.get()) body->setKinematic(isActive);
    // Only the release to physics switches the stabiliser on; going back to animation doesn't
    // switch it off.
    if (!isActive)
        if (auto* stabilisator = _ragdollStabilisator.get()) stabilisator->Enable(_rigidbodys);
}

bool RagdollActivator::BeginActivation() {
    if (_isActivated) return false;
    if (auto* collider = _collider.get()) collider->setEnabled(false);
    if (auto* animator = _animator.get()) animator->setEnabled(false);
    eng::Object* body = _container.get();
    // Detached because the character object is deactivated at the end of Activate, which would
    // hide its children too. A container that is the character itself is neither detached nor
    // given a timed removal.
    if (body && body != &object()) body->setParent(nullptr, true);

    if (const eng::Object* blood = _bloodEffect.source()) {
        const glm::vec3 at = transform().position() + eng::kUp * kBloodHeight;
        eng::Object* burst = scene().instantiate(*blood, at, glm::quat(1.f, 0.f, 0.f, 0.f));
        Activated.raise(&burst->transform());
    }
    _isActivated = true;
    if (body && body != &object()) body->destroy(kBodyLifetime);
    return true;
}

void RagdollActivator::Activate(glm::vec3 attackPosition) {
    if (!BeginActivation()) return;
    const glm::vec3 blowAt = transform().position();
    for (const auto& ref : _rigidbodys) {
        eng::Rigidbody* body = ref.get();
        if (!body) continue;
        // Must come before the push: a kinematic body ignores forces.
        body->setKinematic(false);
        const glm::vec3 away = eng::safeNormalize(body->transform().position() - attackPosition);
        // VelocityChange ignores mass, so heavy and light limbs get the same push. With the attack
        // at the origin and a limb at (0, 0, 2), away is (0, 0, 1) and the change is 15 along z.
        // Applying it at the character's position, not the limb's centre, also makes limbs spin.
        body->addForceAtPosition(away * _forceMultiplier, blowAt, eng::ForceMode::VelocityChange);
    }
    object().setActive(false);
}

void RagdollActivator::Activate(glm::vec3 position, float force, float radius) {
    if (!BeginActivation()) return;
    for (const auto& ref : _rigidbodys) {
        eng::Rigidbody* body = ref.get();
        if (!body) continue;
        body->setKinematic(false);
        body->addExplosionForce(force, position, radius);
    }
    // Last, once the limbs have been released and pushed.
    object().setActive(false);
}

}  // namespace bw

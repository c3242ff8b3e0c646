/*
 * Switches a character between animated limbs and a physics ragdoll. onCreate gathers the bodies
 * and limb colliders, and SetLimbsInPhysics then moves them in and out of the physics world for
 * both a capture and a death. The two Activate forms share BeginActivation, which prepares the
 * ragdoll once; they differ in the push each body gets, and both end by deactivating the
 * character.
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
    _limbColliders.clear();
    for (eng::Rigidbody* body : object().getComponentsInChildren<eng::Rigidbody>()) {
        _rigidbodys.emplace_back(body);
        // The character's own body stays in _rigidbodys, so it is made kinematic and thrown with
        // the rest, but it is no limb: its colliders are not collected and SetLimbsInPhysics skips
        // it.
        if (&body->object() == &object()) continue;
        for (eng::Collider* collider : body->object().getComponentsInChildren<eng::Collider>(true))
            if (collider != _collider.get()) _limbColliders.emplace_back(collider);
    }
    // The limbs are created after this object's components: switched off now, they never enter
    // the physics world before they are needed.
    SetLimbsInPhysics(false);
}

void RagdollActivator::onStart() {
    if (auto* stabilisator = _ragdollStabilisator.get()) stabilisator->SetRidgidbodies(_rigidbodys);
    SetKinenaticState(true);
}

void RagdollActivator::SetLimbsInPhysics(bool inPhysics) {
    // Bodies before their colliders when joining, colliders first when leaving, so that a limb's
    // collider never joins the character's own body for a moment.
    auto bodies = [&] {
        for (const auto& ref : _rigidbodys)
            if (auto* body = ref.get(); body && &body->object() != &object()) body->setEnabled(inPhysics);
    };
    if (inPhysics) bodies();
    for (const auto& ref : _limbColliders)
        if (auto* collider = ref.get()) collider->setEnabled(inPhysics);
    if (!inPhysics) bodies();
}

void RagdollActivator::SetKinenaticState(bool isActive) {
    if (auto* animator = _animator.get()) animator->setEnabled(isActive);
    // The limbs are in the physics world during the kinematic switch in both directions: they join
    // before it and leave after it.
    if (!isActive) SetLimbsInPhysics(true);
    for (const auto& ref : _rigidbodys)
        if (auto* body = ref.get()) body->setKinematic(isActive);
    if (isActive) SetLimbsInPhysics(false);
    if (!isActive)
        if (auto* stabilisator = _ragdollStabilisator.get()) stabilisator->Enable(_rigidbodys);
}

bool RagdollActivator::BeginActivation() {
    if (_isActivated) return false;
    if (auto* collider = _collider.get()) collider->setEnabled(false);
    if (auto* animator = _animator.get()) animator->setEnabled(false);
    SetLimbsInPhysics(true);
    eng::Object* body = _container.get();
    // The body has to be detached before Activate deactivates this object, or it would be hidden
    // with it. A _container that is this very object is neither detached nor given a lifetime.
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

void RagdollActivator::LimitSpin(eng::Rigidbody& limb) {
    const glm::vec3 spin = limb.angularVelocity();
    const float rate = glm::length(spin);
    // Scaling the whole vector keeps the spin axis: (0, 12, 16) has a rate of 20, so it is
    // multiplied by 0.4 to (0, 4.8, 6.4), a rate of 8.
    if (rate > kMaxLimbSpin) limb.setAngularVelocity(spin * (kMaxLimbSpin / rate));
}

void RagdollActivator::Activate(glm::vec3 attackPosition) {
    if (!BeginActivation()) return;
    const glm::vec3 blowAt = transform().position();
    for (const auto& ref : _rigidbodys) {
        eng::Rigidbody* body = ref.get();
        if (!body) continue;
        body->setKinematic(false);
        const glm::vec3 away = eng::safeNormalize(body->transform().position() - attackPosition);
        // The push acts at the character's position, not at the limb's centre, so it also sets the
        // limb spinning; LimitSpin then caps that.
        body->addForceAtPosition(away * _forceMultiplier, blowAt, eng::ForceMode::VelocityChange);
        LimitSpin(*body);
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
        LimitSpin(*body);
    }
    object().setActive(false);
}

}  // namespace bw

#pragma once
// A character's die effect: the character becomes a ragdoll of its limbs, thrown away from the
// blow or by an explosion, with a blood burst 0.8 units above it. The character object is
// hidden; the body (`_container`, detached so it stays in the world) is removed 5 s later.
// Only the first activation counts.
//
// Until then the limbs follow the animator and stay out of the physics world (their bodies and
// colliders switched off): a living character is only its main collider, so a crowd costs one
// body each. A capture hands the limbs to physics (SetKinenaticState(false)) under the
// stabiliser's speed limits; the end of the capture takes them out again.
//
// A missing animator, main collider, body or stabiliser is skipped. Without a blood template
// there is no burst and so no Activated.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "game/effects/ieffect.h"

namespace eng {
class Animator;
class Collider;
class Rigidbody;
}  // namespace eng

namespace bw {

class RagdollStabilisator;

class RagdollActivator : public eng::Component, public IEffect {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_forceMultiplier", &RagdollActivator::_forceMultiplier);
        f.field("_animator", &RagdollActivator::_animator);
        f.field("_collider", &RagdollActivator::_collider);
        f.field("_bloodEffect", &RagdollActivator::_bloodEffect);
        f.field("_container", &RagdollActivator::_container);
    }

    static constexpr float kBloodHeight = 0.8f;     // units above the character
    static constexpr float kBodyLifetime = 5.f;     // seconds the ragdoll stays
    // The most a thrown limb spins, rad/s: a blow struck off a limb's centre would otherwise set
    // it spinning fast enough to roll across the arena and off its edge once it lands.
    static constexpr float kMaxLimbSpin = 8.f;

    // Finds the stabiliser, every rigid body of this object and its children, and the limbs'
    // colliders, and takes the limbs out of the physics world.
    void onCreate() override;
    // Hands the bodies to the stabiliser and makes the limbs follow the animator.
    void onStart() override;

    // Each limb gets a velocity change of _forceMultiplier along the line from attackPosition.
    void Activate(glm::vec3 attackPosition) override;
    // Each limb gets the explosion force.
    void Activate(glm::vec3 position, float force, float radius) override;

    // true: animated (animator on, limbs kinematic and out of the physics world). false: limbs
    // in the physics world under physics, stabilised.
    void SetKinenaticState(bool isActive);

    bool IsActivated() const { return _isActivated; }

private:
    static void LimitSpin(eng::Rigidbody& limb);
    // The part both forms share; false when the effect has already run.
    bool BeginActivation();
    // The limbs are the bodies below this object (not its own) and the colliders that join them.
    void SetLimbsInPhysics(bool inPhysics);

    float _forceMultiplier = 15.f;
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::Collider> _collider;
    eng::TemplateRef _bloodEffect;
    eng::Ref<eng::Object> _container;
    std::vector<eng::Ref<eng::Rigidbody>> _rigidbodys;
    std::vector<eng::Ref<eng::Collider>> _limbColliders;
    eng::Ref<RagdollStabilisator> _ragdollStabilisator;
    bool _isActivated = false;
};

}  // namespace bw

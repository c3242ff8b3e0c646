/*
 * Takes an orb from orbit to hand to flight by changing the state of one body and collider.
 * CastInHand detaches it and starts a coroutine that shrinks it, moves it to the hand and grows it
 * back. Throw cuts short whatever part of that still runs and makes the orb dynamic and solid
 * before one impulse launches it. The first contact that counts goes through Detonate, which hands
 * the target remembered by Throw to the ActiveSpell.
 */
#include "game/spells/spell_caster.h"

#include <exception>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_kinds.h"
#include "game/audio/play_sound.h"
#include "game/core/required.h"
#include "game/effects/circle_mover_effect.h"
#include "game/spells/active_spell.h"

namespace bw {

BW_REGISTER_COMPONENT(SpellCaster);

void SpellCaster::onCreate() {
    Collider = getComponent<eng::Collider>();
    Rigidbody = getComponent<eng::Rigidbody>();
    if (eng::Rigidbody* body = Rigidbody.get()) body->setKinematic(true);
    if (eng::Collider* c = Collider.get()) c->setTrigger(true);
    TargetTransform = nullptr;
}

void SpellCaster::onDestroy() {
    if (scene().unloading()) return;
    eng::tween::completeAll(object());
}

void SpellCaster::Init(eng::Transform* parent) {
    Required(*this, _mover, "_mover").Init(parent ? &parent->object() : nullptr);
}

void SpellCaster::CastInHand(eng::Transform* parent) {
    object().setParent(nullptr, true);
    Required(*this, _mover, "_mover").setEnabled(false);
    _hand = parent ? &parent->object() : nullptr;
    // A second cast restarts the animation from the orb's full size, not from where it had got to.
    if (_handSequence.isRunning() || _handTween.isRunning()) transform().setLocalScale(_handScale);
    // Both handles are needed: MoveToHand does not wait for its second tween, so while the orb
    // grows back the sequence has ended and only _handTween is running.
    _handSequence.stop();
    _handTween.kill();
    _handSequence = startSequence(MoveToHand());
}

eng::Sequence SpellCaster::MoveToHand() {
    // The current scale is taken as the full size, so CastInHand must undo a half-done shrink
    // first; otherwise an orb recast at 0.4 would grow back only to 0.4.
    const glm::vec3 scale = transform().localScale();
    _handScale = scale;
    _handTween = eng::tween::scaleTo(object(), 0.f, _animatedTime);
    co_await eng::tween::waitFor(_handTween);
    // Looked up after the wait, because the hand can be destroyed while the orb shrinks.
    eng::Object* hand = _hand.get();
    if (hand) {
        object().setParent(hand, true);
        transform().setPosition(hand->transform().position());
    }
    // A hand that went away leaves the orb where it is, at its full size again.
    _handTween = eng::tween::scaleTo(object(), scale, _animatedTime);
}

glm::vec3 SpellCaster::AimPoint(eng::Transform* target, glm::vec3 handPosition) const {
    if (target) return target->position();
    const eng::Object* hand = _hand.get();
    // A hand pointing straight up or down has no horizontal part, so the world's forward stands
    // in. Example: a hand at (1, 1, 2) facing +x gives the aim point (6, 1, 2).
    glm::vec3 ahead = eng::flatten(hand ? hand->transform().forward() : transform().forward());
    ahead = eng::safeNormalize(ahead);
    if (ahead == glm::vec3(0.f)) ahead = eng::kForward;
    return handPosition + ahead * kNoTargetThrowDistance;
}

void SpellCaster::Throw(eng::Transform* targetTransform) {
    eng::Rigidbody& body = Required(*this, Rigidbody, "Rigidbody");
    eng::Collider& collider = Required(*this, Collider, "Collider");

    // The hand is the one the orb was cast into: by now the orb may have no parent at all, or a
    // hand sequence may still be about to re-parent it.
    const bool animating = _handSequence.isRunning() || _handTween.isRunning();
    _handSequence.stop();
    _handTween.kill();
    glm::vec3 handPosition = transform().position();
    if (eng::Object* hand = _hand.get()) handPosition = hand->transform().position();
    TargetTransform = targetTransform ? &targetTransform->object() : nullptr;
    object().setParent(nullptr, true);
    // Applied only after an interrupted animation: an orb that was never cast still has the
    // default _handScale of 1, which need not be its own size.
    if (animating) transform().setLocalScale(_handScale);
    transform().setPosition(handPosition);

    const glm::vec3 aim = AimPoint(targetTransform, handPosition);
    // Must come before addForce, since a kinematic body does not respond to forces.
    body.setKinematic(false);
    if (eng::horizontalDistance(aim, handPosition) > eng::kMinDirectionLength) transform().lookAt(aim);
    // The impulse grows with distance. With the default factors, a target 10 units ahead and 2
    // below gives 9.8 forward and 5 - 1.96 = 3.04 up.
    body.addForce((aim - handPosition) * HorizontalCof + eng::kUp * VerticalCof, eng::ForceMode::Impulse);
    collider.setTrigger(false);
    object().destroy(kMaxFlightTime);
}

void SpellCaster::onCollisionEnter(const eng::Collision& collision) {
    // A contact that carries no collider passes this test and detonates the orb.
    if (collision.collider && collision.collider->object().layer() == kIgnoredLayer) return;
    if (!_isExplode) Detonate();
    object().destroy();
}

void SpellCaster::Detonate() {
    // Set before the spell runs, so a failed detonation also counts as the one allowed and a
    // further contact cannot repeat it.
    _isExplode = true;
    eng::Object* target = TargetTransform.get();
    PlayDetonationSound(world(), ActiveSpell.get(), object().transform().position());
    try {
        Required(*this, ActiveSpell, "ActiveSpell").Explode(target ? &target->transform() : nullptr);
    } catch (const std::exception& e) {
        world().reportError(object().path() + " SpellCaster detonation", e);
    }
}

}  // namespace bw

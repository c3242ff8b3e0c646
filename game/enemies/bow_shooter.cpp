/*
 * Runs a bow shot in stages: Attack stores the aim point and starts the delay, BeginShooting
 * triggers the animation, and ShootArrow and EndShoot finish the shot. The stages share _target,
 * so the arrow uses the point stored by the latest Attack.
 */
#include "game/enemies/bow_shooter.h"

#include "engine/core/error.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/audio/play_sound.h"
#include "game/audio/sound_names.h"
#include "game/core/required.h"
#include "game/enemies/arrow.h"
#include "game/player/animator_const.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(BowShooter);

// The value is read when the arrow is released, so a change made after Attack still counts for
// that shot.
void BowShooter::SetDamage(float damage) { _damage = damage; }

void BowShooter::Attack(Player* target) {
    if (!target) return;
    _target = target->transform().position();
    if (_waitBeginShooting) _waitBeginShooting.stop();
    _waitBeginShooting = startSequence(BeginShooting());
    AimTaken.raise(_target);
}

eng::Sequence BowShooter::BeginShooting() {
    co_await eng::wait::seconds(_startDelay);
    Required(*this, _animator, "_animator").setTrigger(AnimatorConst::Shoot);
}

void BowShooter::ShootArrow() {
    // Raised before the checks below, so listeners learn of the release even when no arrow can be
    // made.
    ArrowLoosed.raise();
    const eng::Object* source = _arrowTemplete.source();
    if (!source)
        throw eng::NullReferenceError("null reference: BowShooter on \"" + object().path() +
                                      "\": _arrowTemplete is not set");
    const eng::Transform& start = Required(*this, _startArrowTransform, "_startArrowTransform").transform();
    eng::Object* copy = scene().instantiate(*source, start.position(), start.rotation());
    Arrow* arrow = copy->getComponent<Arrow>();
    if (!arrow) {
        // The copy is already in the scene, so it is destroyed before the throw rather than left
        // behind.
        copy->destroy();
        throw eng::NullReferenceError("null reference: BowShooter on \"" + object().path() +
                                      "\": _arrowTemplete has no Arrow on its root");
    }
    _arrow = arrow;
    arrow->Shoot(_target, _damage);
    PlaySoundAt(world(), sounds::ArrowShot, start.position());
}

void BowShooter::EndShoot() { SootEnded.raise(); }

Arrow* BowShooter::LastArrow() const { return _arrow.get(); }

}  // namespace bw

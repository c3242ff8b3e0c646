#pragma once
// An enemy's bow. Attack aims at where the hero stands now and, after a short delay, starts the
// shooting animation; the animation's events release the arrow and announce the end of the shot.
#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "engine/sequence/sequence.h"

namespace bw {

class Arrow;
class Player;

class BowShooter : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_animator", &BowShooter::_animator);
        f.field("_startArrowTransform", &BowShooter::_startArrowTransform);
        f.field("_arrowTemplete", &BowShooter::_arrowTemplete);
        f.field("_startDelay", &BowShooter::_startDelay);
        f.field("_damage", &BowShooter::_damage);
        f.operation("SetDamage", &BowShooter::SetDamage);
        f.operation("ShootArrow", &BowShooter::ShootArrow);
        f.operation("EndShoot", &BowShooter::EndShoot);
    }

    void SetDamage(float damage);
    float Damage() const { return _damage; }
    // Aims at the hero's position now (the arrow flies there even if he moves), then sets the
    // "Shoot" trigger _startDelay seconds of scaled time later. A second call while the delay
    // runs replaces the first, so one trigger results. Without a hero nothing is aimed or started.
    void Attack(Player* target);
    // Animation event: a copy of the arrow template at the arrow start, shot at the aim point.
    void ShootArrow();
    // Animation event: the shot is over.
    void EndShoot();

    // The aim point of the last Attack.
    glm::vec3 AimPoint() const { return _target; }
    // The most recent arrow; nullptr once it is gone.
    Arrow* LastArrow() const;

    eng::Event<> SootEnded;
    // Aimed (Attack, with the aim point) and let go (ShootArrow): what the attack's tell shows in
    // between.
    eng::Event<glm::vec3> AimTaken;
    eng::Event<> ArrowLoosed;
    // For subscribers only: the bow never raises it.
    eng::Event<> ArrowShooted;

private:
    eng::Sequence BeginShooting();

    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::Object> _startArrowTransform;  // where arrows appear, and their first rotation
    eng::TemplateRef _arrowTemplete;
    float _startDelay = 0.5f;  // seconds of scaled time from Attack to "Shoot"
    float _damage = 0.f;       // set before each attack
    eng::SequenceHandle _waitBeginShooting;
    glm::vec3 _target{0.f};
    eng::Ref<Arrow> _arrow;
};

}  // namespace bw

#pragma once
// An enemy's sword. The attack state starts the swing; the swing's animation events deliver the
// blow (a sphere around the blade's centre) and announce its end.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"

namespace bw {

class EnemySwordHitter : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_animator", &EnemySwordHitter::_animator);
        f.field("_attackCentre", &EnemySwordHitter::_attackCentre);
        f.field("_swordAttackRadius", &EnemySwordHitter::_swordAttackRadius);
        f.field("_attackNumber", &EnemySwordHitter::_attackNumber);
        f.field("_damage", &EnemySwordHitter::_damage);
        f.operation("SetDamage", &EnemySwordHitter::SetDamage);
        f.operation("BaseAttack", &EnemySwordHitter::BaseAttack);
        f.operation("HitTarget", &EnemySwordHitter::HitTarget);
        f.operation("EndHit", &EnemySwordHitter::EndHit);
        f.operation("ActivateSword", &EnemySwordHitter::ActivateSword);
    }

    void SetDamage(float damage);
    float Damage() const { return _damage; }
    // "AttackNumber" = _attackNumber, then the "Attack" trigger.
    void BaseAttack();
    // Animation event: the first hero found in the sphere takes one blow of _damage, unpushed,
    // and TargetHited is raised. A blow that finds no hero does nothing.
    void HitTarget();
    // Animation event: the swing is over.
    void EndHit();
    // Animation event shared with the hero's clips; an enemy's sword has nothing to arm.
    void ActivateSword();

    eng::Event<> HitEnded;
    eng::Event<> TargetHited;
    // The swing's wind-up has begun (BaseAttack), and its blow has come (HitTarget, hero or not):
    // what the attack's tell shows in between.
    eng::Event<> SwingStarted;
    eng::Event<> BlowDealt;

private:
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::Object> _attackCentre;  // the blade's centre
    float _swordAttackRadius = 1.f;       // units
    int _attackNumber = 1;                // which swing the animator plays
    float _damage = 0.f;                  // set before each attack
};

}  // namespace bw

#pragma once
// A small arena turret: its head turns toward its current target at a set speed and, while it has
// a target and aims within a few degrees of it, fires a shell every so often. Someone else gives
// it its targets (EnemyTerret, PlayerTerret); when something leaves its volume it goes back to its
// default target (which it only watches: it never fires at it), or holds still without one.
//
// The head turns about the vertical only: it aims along the ground.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"

namespace eng {
class Collider;
class Object;
}  // namespace eng

namespace bw {

class Turret : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_head", &Turret::_head);
        f.field("_muzzle", &Turret::_muzzle);
        f.field("_defaultTarget", &Turret::_defaultTarget);
        f.field("_turnSpeed", &Turret::_turnSpeed, eng::atLeast(0));      // degrees per second
        f.field("_aimTolerance", &Turret::_aimTolerance, eng::between(0, 180));  // degrees
        f.field("_fireInterval", &Turret::_fireInterval, eng::atLeast(0.05));   // seconds
        f.field("_shellTemplate", &Turret::_shellTemplate);
        f.field("_damage", &Turret::_damage, eng::atLeast(0));
        f.field("CurrentTarget", &Turret::CurrentTarget);
        f.field("HasTarget", &Turret::HasTarget);
    }

    // Starts on the default target unless the scene gave another.
    void onStart() override;
    void onUpdate() override;
    // Anything leaving the volume sends the turret back to its default target.
    void onTriggerExit(eng::Collider& other) override;

    // Aims at target from now on, and fires at it.
    void SetTarget(eng::Object* target);
    // Back to the default target; no firing.
    void ResetTarget();

    // The object the head turns to; a target that is gone counts as none.
    eng::Ref<eng::Object> CurrentTarget;
    bool HasTarget = false;

    // The head's horizontal angle to the current target, 0..180 degrees; 0 without one.
    float AimError() const;
    int ShotsFired() const { return _shotsFired; }

private:
    eng::Object& Head() const;
    void Fire(eng::Object& target);

    eng::Ref<eng::Object> _head;    // the turret's own object when unset
    eng::Ref<eng::Object> _muzzle;  // the head when unset
    eng::Ref<eng::Object> _defaultTarget;
    float _turnSpeed = 120.f;
    float _aimTolerance = 5.f;
    float _fireInterval = 1.f;
    eng::TemplateRef _shellTemplate;  // a TurretShell; without one the turret only aims
    float _damage = 5.f;
    float _sinceShot = 0.f;  // seconds; a first shot comes once the aim is on
    int _shotsFired = 0;
};

}  // namespace bw

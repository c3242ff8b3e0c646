#pragma once
// An enemy's arrow: flies in a straight line (no homing, no fall), damages the hero it touches
// and breaks on walls; anything else it passes through.
//
// Each arrow is a clone and ends by itself: _timeToDestroy seconds (5 by default) after it is shot
// or first runs, whichever comes first, or on breaking. The break effect it leaves behind is
// removed kBreakEffectLifetime seconds later.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"

namespace bw {

class Arrow : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_speed", &Arrow::_speed);
        f.field("_timeToDestroy", &Arrow::_timeToDestroy);
        f.field("_offsetYPosition", &Arrow::_offsetYPosition);
        f.field("_destroyEffect", &Arrow::_destroyEffect);
        f.field("_damage", &Arrow::_damage);
    }

    // Seconds of game time a break effect stays before it is removed.
    static constexpr float kBreakEffectLifetime = 3.f;

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;

    // Aims at target raised by _offsetYPosition, turns the arrow along its flight, arms it with
    // damage and starts its lifetime.
    void Shoot(glm::vec3 target, float damage);

    glm::vec3 Direction() const { return _direction; }
    glm::vec3 AimPoint() const { return _target; }
    float Damage() const { return _damage; }

private:
    void Break();

    float _speed = 3.f;            // units per second
    float _timeToDestroy = 5.f;    // seconds of game time
    float _offsetYPosition = 2.f;  // units added to the aim point's height
    eng::TemplateRef _destroyEffect;  // may be absent
    float _damage = 0.f;
    glm::vec3 _direction{0.f};
    glm::vec3 _target{0.f};
    bool _isBroken = false;  // one break, even when two colliders enter in one step
};

}  // namespace bw

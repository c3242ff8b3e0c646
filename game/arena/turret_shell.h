#pragma once
// A turret's shot: flies straight and level, hurts the first victim of its side it touches (the
// hero, or an enemy) as the arena's blow, and breaks on it or on a wall. It ends by itself after
// _lifetime seconds of game time.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace eng {
class Collider;
}

namespace bw {

class TurretShell : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_speed", &TurretShell::_speed, eng::atLeast(0));  // units per second
        f.field("_lifetime", &TurretShell::_lifetime, eng::atLeast(0));  // seconds
        f.field("_hitsHero", &TurretShell::_hitsHero);  // else it hits enemies
    }

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;

    void Launch(glm::vec3 direction, float damage);

    glm::vec3 Direction() const { return _direction; }

private:
    void Break();

    float _speed = 12.f;
    float _lifetime = 3.f;
    bool _hitsHero = true;
    glm::vec3 _direction{0.f, 0.f, 1.f};
    float _damage = 0.f;
    bool _isBroken = false;  // one blow, even when two colliders enter in one step
};

}  // namespace bw

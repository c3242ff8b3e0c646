#pragma once
// A tornado that travels straight on from where its orb burst, catching every enemy that enters
// it: a caught enemy is captured, tied to the tornado by a spring and whirled round it. An enemy
// that leaves the tornado (or whose collider goes away inside it) is let go and takes the
// projectile's damage; when the tornado ends, every enemy it caught takes that damage once more
// and loses its spring before the tornado's body goes.
//
// Leaving is noticed through the TriggerLeaveGuard on the same object; the tornado's lifetime
// is its template's (a SelfDestroyer there ends it). List the Tornado before the object's
// Rigidbody: the hooks of one object run in component order, so its springs go first.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/spells/projectile.h"

namespace eng {
class TriggerLeaveGuard;
}

namespace bw {

class TornadoCaughter;

class Tornado : public Projectile {
public:
    template <class F>
    static void declareFields(F& f) {
        Projectile::declareFields(f);
        f.field("_maxDistance", &Tornado::_maxDistance);
        f.field("_rotationAxis", &Tornado::_rotationAxis);
        f.field("_lift", &Tornado::_lift);
        f.field("_rotationStrength", &Tornado::_rotationStrength);
        f.field("_tornadoStrength", &Tornado::_tornadoStrength);
    }

    static constexpr float kMaxTurn = 45.f;  // degrees either side of forward for the travel

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onDisable() override;

    // Faces direction and advances along it at Speed for this frame.
    void Move(glm::vec3 direction) override;

    glm::vec3 RotationAxis() const { return _rotationAxis; }
    float Lift() const { return _lift; }
    float RotationStrength() const { return _rotationStrength; }
    glm::vec3 Direction() const { return _direction; }
    // Every enemy caught so far, once each, in catch order (destroyed ones read as missing).
    const std::vector<eng::Ref<TornadoCaughter>>& CaughtObjects() const { return _caughtObject; }

private:
    void OnEntered(eng::Collider* other);
    void OnLeft(eng::Collider* other);
    void HurtAndFree(TornadoCaughter& caughter) const;

    float _maxDistance = 20.f;              // units
    glm::vec3 _rotationAxis{0.f, 1.f, 0.f};  // normalised before the first frame
    float _lift = 45.f;                     // degrees
    float _rotationStrength = 50.f;
    float _tornadoStrength = 2.f;           // spring strength
    glm::vec3 _direction{0.f, 0.f, 1.f};
    std::vector<eng::Ref<TornadoCaughter>> _caughtObject;
    eng::Ref<eng::TriggerLeaveGuard> _guard;
};

}  // namespace bw

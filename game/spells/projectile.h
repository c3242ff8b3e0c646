#pragma once
// The base of every projectile a Spell fires. The object also carries a rigid body and a
// collider: at creation the first collider on the object or its children becomes a trigger and
// the body becomes kinematic, so a projectile moves by its own code and only reports contacts.
//
// Kinds that follow their target subscribe OnTargetDied to the target's Died through
// SubscribeOnTargetDied; disabling the projectile removes that subscription again (a kind with a
// disable step of its own does this itself, or calls Projectile::onDisable).
//
// Its blows carry the cause of the one who fired it: Spell unless the launcher says otherwise
// (an ability's launcher fires as Ability).
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/damage_cause.h"

namespace eng {
class Collider;
class Rigidbody;
class Transform;
}  // namespace eng

namespace bw {

class Enemy;

class Projectile : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}

    void onCreate() override;
    void onDisable() override;

    virtual void SetTarget(Enemy* target);
    virtual void SetTargetPosition(glm::vec3 targetPosition);
    virtual void OnTargetDied();
    virtual void Move(glm::vec3 direction) = 0;

    // The firing object (an orb, the hero, or none), the speed and the damage, all at once.
    void Init(eng::Transform* parentTransform, float speed, int damage);
    // What its blows are dealt as; set by the launcher before the first frame.
    void SetCause(DamageCause cause) { _cause = cause; }
    DamageCause Cause() const { return _cause; }

    eng::Ref<Enemy> Target;
    eng::Ref<eng::Collider> Collider;
    eng::Ref<eng::Rigidbody> Rigidbody;

protected:
    // Subscribes OnTargetDied to the current Target's Died; nothing when there is no target.
    void SubscribeOnTargetDied();
    // The firing object's transform; nullptr when there is none or it is gone.
    eng::Transform* ParentTransformOrNull() const;

    float Speed = 0.f;  // units per second
    int Damage = 0;
    eng::Ref<eng::Object> ParentTransform;

private:
    DamageCause _cause = DamageCause::Spell;
};

}  // namespace bw

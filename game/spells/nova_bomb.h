#pragma once
// A nova bomb. It bursts when something solid outside _collisionMask touches it or when its fuse
// runs out; the burst damages every enemy within _damageRadius, throws _shatterAmount shards (nova
// bombs themselves, from _shatteredNovaTemplate, on layer kShardLayer) upwards at random and may
// leave a vortex that damages again every _damageInterval for _vortexDuration. The bomb object
// ends _destroyDelay after its burst, or after its vortex.
//
// A shard is launched along its forward at _spawnForce; it then falls by _gravityForce per
// physics step, or seeks the target its sensor (NovaTargetAcquisition) found. A seeking bomb
// detaches its sensor and destroys it when it goes itself. A bomb that is not a shard stays
// where it was made. Other trigger volumes (sight and reach volumes, pick-ups, other
// projectiles) are no contact. Move does nothing.
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "game/spells/projectile.h"

namespace eng {
class Object;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace bw {

class NovaTargetAcquisition;

class NovaBomb : public Projectile {
public:
    template <class F>
    static void declareFields(F& f) {
        Projectile::declareFields(f);
        f.field("_shatteredNovaTemplate", &NovaBomb::_shatteredNovaTemplate);
        f.field("_targetAcquisitition", &NovaBomb::_targetAcquisitition);
        f.field("_loopFX", &NovaBomb::_loopFX);
        f.field("_impactFX", &NovaBomb::_impactFX);
        f.field("_vortexFX", &NovaBomb::_vortexFX);
        f.field("_collisionMask", &NovaBomb::_collisionMask);
        f.field("_lifeTime", &NovaBomb::_lifeTime);
        f.field("_spawnForce", &NovaBomb::_spawnForce);
        f.field("_gravityForce", &NovaBomb::_gravityForce);
        f.field("_isShatter", &NovaBomb::_isShatter);
        f.field("_shatterAmount", &NovaBomb::_shatterAmount);
        f.field("_shatterOffset", &NovaBomb::_shatterOffset);
        f.field("_seekForce", &NovaBomb::_seekForce);
        f.field("_damageRadius", &NovaBomb::_damageRadius);
        f.field("_damageInterval", &NovaBomb::_damageInterval);
        f.field("_vortexDuration", &NovaBomb::_vortexDuration);
        f.field("_destroyDelay", &NovaBomb::_destroyDelay);
    }

    static constexpr int kShardLayer = 11;
    static constexpr float kVortexGrowTime = 0.2f;  // seconds
    // The shard pitch is drawn as a whole number between these, in this order (negative pitch
    // tips upwards); the yaw in [0, 360).
    static constexpr int kShardPitchFrom = -20;
    static constexpr int kShardPitchTo = -90;

    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onDestroy() override;

    void SetTargetTransform(eng::Transform* targetTransform);
    // Sets the body's velocity to exactly direction (a kinematic body ignores it).
    void AddVelocity(glm::vec3 direction);
    void Move(glm::vec3 direction) override;

    // The enemy being sought; nullptr when none or it is gone.
    eng::Transform* TargetTransform() const;
    // The body's current speed.
    float Magnitude() const;
    bool IsDead() const { return _isDead; }

private:
    void Impact();
    void BurstDamage();
    eng::Object* Sensor() const;

    eng::TemplateRef _shatteredNovaTemplate;
    eng::Ref<NovaTargetAcquisition> _targetAcquisitition;
    eng::Ref<eng::ParticleSystem> _loopFX;
    eng::Ref<eng::ParticleSystem> _impactFX;
    eng::Ref<eng::ParticleSystem> _vortexFX;
    int _collisionMask = 0;         // layers passed through without bursting (bit i is layer i)
    float _lifeTime = 3.f;          // seconds: fuse
    float _spawnForce = 8.f;        // units per second: launch speed of a shard
    float _gravityForce = 0.f;      // downward speed change per physics step when not seeking
    bool _isShatter = false;        // a shard, launched at creation
    float _shatterAmount = 0.f;     // shards per burst; a fraction counts as a whole shard
    float _shatterOffset = 0.5f;    // units above the bomb where shards appear
    float _seekForce = 0.f;         // speed change per physics step towards the target; <= 0: no seeking
    float _damageRadius = 2.f;      // units
    float _damageInterval = 0.5f;   // seconds
    float _vortexDuration = 0.f;    // seconds; <= 0: no vortex
    float _destroyDelay = 1.f;      // seconds
    bool _isDead = false;
    float _damageIntervalTimer = 0.f;
    eng::Ref<eng::Object> _targetTransform;
};

}  // namespace bw

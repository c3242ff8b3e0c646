/*
 * Carries a bomb from launch to burst and on to its end. onStart launches a shard and readies the
 * sensor, onFixedUpdate steers, and onUpdate counts down the fuse. Fuse and contact both call
 * Impact, which makes the shards and sets _isDead, and then BurstDamage. From then on _isDead
 * stops steering and contacts, and onUpdate runs the vortex, if there is one, before scheduling
 * the destruction.
 */
#include "game/spells/nova_bomb.h"

#include <vector>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_kinds.h"
#include "game/enemies/enemy.h"
#include "game/spells/nova_target_acquisition.h"

namespace bw {

BW_REGISTER_COMPONENT(NovaBomb);

void NovaBomb::onStart() {
    if (_isShatter)
        if (eng::Rigidbody* body = Rigidbody.get()) {
            // Must precede the push, since forces do not move a kinematic body. VelocityChange
            // ignores mass, so _spawnForce is directly the launch speed.
            body->setKinematic(false);
            body->addForce(transform().forward() * _spawnForce, eng::ForceMode::VelocityChange);
        }
    if (eng::Object* sensor = Sensor()) {
        if (_seekForce > 0.f) sensor->setParent(nullptr, true);
        else sensor->setActive(false);
    }
}

// The change is per step, not scaled by time: at 50 steps a second, a _gravityForce of 0.2 adds 10
// units per second every second. A live target replaces gravity, which resumes when the target is
// gone.
void NovaBomb::onFixedUpdate() {
    if (_isDead) return;
    eng::Rigidbody* body = Rigidbody.get();
    if (!body) return;
    if (eng::Transform* target = TargetTransform())
        body->addForce(eng::safeNormalize(target->position() - transform().position()) * _seekForce,
                       eng::ForceMode::VelocityChange);
    else if (_gravityForce > 0.f)
        body->addForce(-eng::kUp * _gravityForce, eng::ForceMode::VelocityChange);
}

void NovaBomb::onUpdate() {
    // Once detached, the sensor no longer follows by itself, so its position is copied each frame.
    if (_seekForce > 0.f)
        if (eng::Object* sensor = Sensor()) sensor->transform().setPosition(transform().position());
    const float dt = time().deltaTime();
    if (_isDead) {
        if (!(_vortexDuration > 0.f)) {
            object().destroy(_destroyDelay);  // repeated every frame; the first schedule holds
            return;
        }
        // With a duration of 1.2 and an interval of 0.5, damage repeats just after 0.5 and 1.0
        // seconds; when the duration is used up, the branch above schedules the end.
        _vortexDuration -= dt;
        _damageIntervalTimer -= dt;
        if (_damageIntervalTimer < 0.f) BurstDamage();
        return;
    }
    // The frame that uses up the fuse still returns, so the burst comes on the next one. A fuse of
    // zero bursts on the first update.
    if (_lifeTime > 0.f) {
        _lifeTime -= dt;
        return;
    }
    Impact();
    BurstDamage();
}

void NovaBomb::onTriggerEnter(eng::Collider& other) {
    if (_isDead || other.isTrigger) return;
    // The mask names layers to ignore: 5 has bits 0 and 2 set, so layers 0 and 2 are passed
    // through.
    if (static_cast<eng::LayerMask>(_collisionMask) & eng::layerBit(other.object().layer())) return;
    Impact();
    BurstDamage();
}

// Has no guard of its own: both callers rule out _isDead first, so a bomb bursts once.
void NovaBomb::Impact() {
    if (const eng::Object* shard = _shatteredNovaTemplate.source()) {
        const glm::vec3 at = transform().position() + eng::kUp * _shatterOffset;
        // The count is compared as a float, so 2.5 runs k = 0, 1 and 2: three shards.
        for (int k = 0; static_cast<float>(k) < _shatterAmount; ++k) {
            const int pitch = world().random().range(kShardPitchFrom, kShardPitchTo);
            const int yaw = world().random().range(0, 360);
            eng::Object* copy = scene().instantiate(
                *shard, at, eng::fromEuler(glm::vec3(static_cast<float>(pitch), static_cast<float>(yaw), 0.f)));
            copy->setLayer(kShardLayer);
            if (auto* nova = copy->getComponent<NovaBomb>()) {
                nova->Init(nullptr, Speed, Damage);
                nova->SetCause(Cause());  // a shard hurts as the bomb it came from
            }
        }
    }
    if (eng::ParticleSystem* fx = _impactFX.get()) fx->play();
    if (eng::ParticleSystem* fx = _loopFX.get()) fx->stop();
    _isDead = true;
    if (_vortexDuration > 0.f) {
        if (eng::ParticleSystem* vortex = _vortexFX.get()) {
            eng::Object& visual = vortex->object();
            // Read before it is zeroed, because the tween grows the visual back to this scale.
            const glm::vec3 scale = visual.transform().localScale();
            visual.transform().setLocalScale(glm::vec3(0.f));
            visual.setActive(true);
            eng::tween::scaleTo(visual, scale, kVortexGrowTime);
        }
    } else {
        object().destroy(_destroyDelay);
    }
}

void NovaBomb::BurstDamage() {
    // Restarted by the burst itself too, so the vortex's first repeat comes a full interval later.
    _damageIntervalTimer = _damageInterval;
    eng::PhysicsWorld* physics = world().module<eng::PhysicsWorld>();
    if (!physics) throw eng::NullReferenceError("null reference: NovaBomb needs the physics module");
    const glm::vec3 centre = transform().position();
    std::vector<eng::Ref<Enemy>> hit;  // each enemy once, however many colliders it has in reach
    for (eng::Collider* collider : physics->overlapSphere(centre, _damageRadius))
        ListOnce(hit, collider->object().getComponent<Enemy>());
    for (const auto& target : hit) {
        bool isDie = false;
        if (Enemy* enemy = target.get()) enemy->TryTakeDamage(static_cast<float>(Damage), centre, isDie, false, Cause());
    }
}

void NovaBomb::onDestroy() {
    // A detached sensor is no longer in this bomb's tree, so it would outlive it.
    if (eng::Object* sensor = Sensor(); sensor && !sensor->isDescendantOf(&object())) sensor->destroy();
}

void NovaBomb::SetTargetTransform(eng::Transform* targetTransform) {
    // Held as a reference to the object, so a target destroyed later reads as nullptr in
    // TargetTransform.
    _targetTransform = targetTransform ? &targetTransform->object() : nullptr;
}

void NovaBomb::AddVelocity(glm::vec3 direction) {
    if (eng::Rigidbody* body = Rigidbody.get()) body->setVelocity(direction);
}

void NovaBomb::Move(glm::vec3) {}

eng::Transform* NovaBomb::TargetTransform() const {
    eng::Object* target = _targetTransform.get();
    return target ? &target->transform() : nullptr;
}

float NovaBomb::Magnitude() const {
    eng::Rigidbody* body = Rigidbody.get();
    return body ? glm::length(body->velocity()) : 0.f;
}

eng::Object* NovaBomb::Sensor() const {
    NovaTargetAcquisition* sensor = _targetAcquisitition.get();
    return sensor ? &sensor->object() : nullptr;
}

}  // namespace bw

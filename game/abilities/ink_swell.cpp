/*
 * Grows a disc, damages the enemies inside it at intervals and ends in a burst whose push those
 * ticks built up. onStart fixes the full size and the growth time; onUpdate counts _duration down,
 * calling Tick on the way and Explode at the end. Both find their targets through EnemiesWithin
 * and share _pushValue, which Tick raises and Explode caps.
 */
#include "game/abilities/ink_swell.h"

#include <algorithm>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "game/core/damage_cause.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(InkSwell);

namespace {

// The enemies are gathered as refs before any damage is dealt, so callers can test each one again
// in case an earlier hit removed it.
std::vector<eng::Ref<Enemy>> EnemiesWithin(eng::World& world, glm::vec3 centre, float radius, int mask) {
    eng::PhysicsWorld* physics = world.module<eng::PhysicsWorld>();
    if (!physics) throw eng::NullReferenceError("null reference: InkSwell needs the physics module");
    std::vector<eng::Ref<Enemy>> enemies;  // one entry per collider, as the query lists them
    for (eng::Collider* collider : physics->overlapSphere(centre, radius, static_cast<eng::LayerMask>(mask)))
        if (Enemy* enemy = collider->object().getComponent<Enemy>()) enemies.emplace_back(enemy);
    return enemies;
}

}  // namespace

void InkSwell::onStart() {
    // The scale spans the diameter, so a radius of 2 gives (4, 0.05, 4).
    _endScale = glm::vec3(2.f * _radius, kDiscHeight, 2.f * _radius);
    if (eng::Object* area = _areaDamage.get()) area->transform().setLocalScale(_endScale);
    // Copied because onUpdate counts _duration down, while the growth needs the full length.
    _coverDuration = _duration;
}

void InkSwell::onUpdate() {
    if (_exploded) return;
    // Tested before the countdown, so the frame that takes _duration below zero still grows the
    // disc, and the burst comes in the next one.
    if (_duration < 0.f) {
        Explode();
        return;
    }
    const float dt = time().deltaTime();
    _duration -= dt;
    // With a life of 3 s, a frame of 0.03 s adds 0.01. A zero life shows the full size at once
    // instead of dividing by zero.
    _timer = _coverDuration > 0.f ? _timer + dt / _coverDuration : 1.f;
    if (eng::Object* visual = _areaVisual.get())
        visual->transform().setLocalScale(_endScale * std::clamp(_timer, 0.f, 1.f));
    // The frame that takes _tick below zero does not tick itself; the next one does. As _tick
    // starts at 0, the first tick comes in the second frame of nonzero length.
    if (_tick >= 0.f) _tick -= dt;
    else Tick();
}

void InkSwell::Tick() {
    _tick = _tickInterval;
    const glm::vec3 centre = transform().position();
    float sum = 0.f;
    for (const eng::Ref<Enemy>& target : EnemiesWithin(world(), centre, _radius, _enemyMask)) {
        Enemy* enemy = target.get();
        if (!enemy) continue;
        bool isDie = false;
        enemy->TryTakeDamage(_damagePerTick, centre, isDie, false, Cause());
        sum += _valueIncreasePerTick;
    }
    _pushValue += sum;
}

void InkSwell::Explode() {
    // Keeps onUpdate from ticking or bursting again should it still run before the object is gone.
    _exploded = true;
    const glm::vec3 centre = transform().position();
    if (const eng::Object* source = _spikeEffect.source()) {
        eng::Object* effect = scene().instantiate(*source, centre, source->transform().localRotation());
        if (auto* particles = effect->getComponent<eng::ParticleSystem>()) particles->play();
        effect->destroy(kSpikeEffectLifetime);
    }
    // The cap applies only here, so _pushValue may pass it: 12 built up against a maximum of 10
    // pushes with 10.
    const float force = std::clamp(_pushValue, 0.f, _maxPushValue);
    for (const eng::Ref<Enemy>& target : EnemiesWithin(world(), centre, _radius, _enemyMask)) {
        if (Enemy* enemy = target.get()) enemy->TryTakeExplodeDamage(_explodeDamage, centre, force, _radius, Cause());
    }
    object().destroy();
}

void InkSwell::Move(glm::vec3) {}

}  // namespace bw

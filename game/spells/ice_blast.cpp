/*
 * Runs a two-stage projectile from onUpdate. While _hasBlasted is false, each frame first tests
 * the previous flight step for arrival and then flies on; arrival calls FormBlast, which moves the
 * same object back to the caster and hands over to Travel. Either stage can end in Impact, which
 * deals the damage and destroys the object. _endScale grows only in flight and then serves as the
 * damage radius.
 */
#include "game/spells/ice_blast.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(IceBlast);

namespace {

eng::Object* ObjectOf(const eng::Ref<eng::ParticleSystem>& effect) {
    eng::ParticleSystem* system = effect.get();
    return system ? &system->object() : nullptr;
}

void SpinAboutOwnRight(eng::Object& visual, float degrees) {
    eng::Transform& t = visual.transform();
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), eng::kRight));
}

// Covers a share of the remaining gap, so growth slows near the target: from 0.5 towards 2, a
// fraction of 0.1 gives 0.65, then 0.785. The cap stops a long frame from overshooting.
glm::vec3 Towards(glm::vec3 current, glm::vec3 target, float fraction) {
    return current + (target - current) * std::min(1.f, fraction);
}

}  // namespace

// Must come before onStart, which fixes the flight direction from it; a later call moves only the
// arrival point.
void IceBlast::SetTargetPosition(glm::vec3 targetPosition) { _targetPosition = targetPosition; }

void IceBlast::Move(glm::vec3) {}

void IceBlast::onStart() {
    _casterTransform = ParentTransform;
    transform().setLocalScale(glm::vec3(_minScale));
    _endScale = glm::vec3(_minScale);
    _startPosition = transform().position();
    _stepStart = _startPosition;
    _direction = _targetPosition - _startPosition;
}

void IceBlast::onUpdate() {
    const float dt = time().deltaTime();
    if (!_targetReached) {
        glm::vec3 at;
        if (ArrivedThisStep(at)) {
            transform().setPosition(at);
            _targetReached = true;
            FormBlast();
        }
    }
    if (!_hasBlasted) Fly(dt);
    if (_hasBlasted && !_impacted) Travel(dt);
}

// Projects the aimed point onto the last horizontal step, clamped to its ends. A step from (0, 0)
// to (1, 0) with the aim at (0.5, 0.05) gives t = 0.5 and a distance of 0.05, so the ball arrives
// halfway. A zero-length step uses t = 1, the current position, which avoids dividing by zero.
bool IceBlast::ArrivedThisStep(glm::vec3& at) const {
    const glm::vec3 from = _stepStart, to = transform().position();
    const glm::vec2 a(from.x, from.z), b(to.x, to.z), target(_targetPosition.x, _targetPosition.z);
    const glm::vec2 step = b - a;
    const float squared = glm::dot(step, step);
    const float t = squared > 0.f ? std::clamp(glm::dot(target - a, step) / squared, 0.f, 1.f) : 1.f;
    const glm::vec3 closest = from + (to - from) * t;
    if (!(eng::horizontalDistance(closest, _targetPosition) < kArrivalDistance)) return false;
    at = closest;
    return true;
}

void IceBlast::Fly(float dt) {
    if (eng::Object* visual = ObjectOf(_flyingFX)) SpinAboutOwnRight(*visual, _flyRotateSpeed * dt);
    // Height is dropped after normalizing, so a steep aim flies slower: a direction of (3, -4, 0)
    // gives d.x = 0.6, and so 0.6 of Speed.
    const glm::vec3 d = eng::safeNormalize(_direction);
    _stepStart = transform().position();
    // In the ball's own axes (it is made unrotated, so these are the world's).
    const glm::vec3 step = transform().rotation() * (glm::vec3(d.x, 0.f, d.z) * Speed * dt);
    transform().setPosition(_stepStart + step);
    // Grows even when _scaleUp is off, so the damage radius increases while the ball keeps its
    // drawn size.
    _endScale = Towards(_endScale, glm::vec3(_maxScale), _scalingSpeed * dt);
    if (_scaleUp) transform().setLocalScale(_endScale);
    if (eng::horizontalDistance(transform().position(), _startPosition) > _maxDistance) Impact();
}

// The visual is detached before the object moves back to the caster, or it would be carried along.
// From here _startPosition is the origin of the second travel, no longer of the flight.
void IceBlast::FormBlast() {
    _hasBlasted = true;
    _endPosition = transform().position();
    if (eng::Object* visual = ObjectOf(_flyingFX)) {
        visual->setParent(nullptr, true);  // it stays where the ball arrived
        visual->destroy(_timeToReachTarget);
        eng::Object* copy =
            scene().instantiate(*visual, transform().position(), visual->transform().rotation(), &object());
        copy->transform().setLocalScale(glm::vec3(_minScale));
        _blastFX = copy;
        _endPosition = copy->transform().position();
    }
    // With the hero gone the second blast starts where the first one arrived.
    eng::Object* caster = _casterTransform.get();
    _startPosition = caster ? caster->transform().position() : transform().position();
    transform().setPosition(_startPosition);
    transform().setLocalScale(glm::vec3(_minScale));
}

void IceBlast::Travel(float dt) {
    // With 0.4 seconds, a frame of 0.1 adds 0.25, so four such frames arrive. A duration of zero
    // or less arrives in one step.
    _timer += _timeToReachTarget > 0.f ? dt / _timeToReachTarget : 1.f;
    transform().setPosition(_startPosition + (_endPosition - _startPosition) * std::min(1.f, _timer));
    if (eng::Object* visual = ObjectOf(_flyingFX)) {
        SpinAboutOwnRight(*visual, _waitingRotateSpeed * dt);
        visual->transform().setLocalScale(Towards(visual->transform().localScale(), _endScale, _fxScaleSpeed * dt));
    }
    if (eng::horizontalDistance(transform().position(), _endPosition) < kArrivalDistance) Impact();
}

void IceBlast::Impact() {
    if (_impacted) return;
    _impacted = true;
    const glm::vec3 centre = transform().position();
    if (eng::Object* effect = ObjectOf(_impactFX)) {
        // Detached first, because destroying the ball below would take a child effect with it.
        effect->setParent(nullptr, true);
        effect->transform().setLocalScale(_endScale * kImpactFXScale);
        effect->setActive(true);
        effect->destroy(_impactDestroyDelay);
    }
    eng::PhysicsWorld* physics = world().module<eng::PhysicsWorld>();
    if (!physics) throw eng::NullReferenceError("null reference: IceBlast needs the physics module");
    std::vector<eng::Ref<Enemy>> hit;  // each enemy once, however many colliders it has in reach
    for (eng::Collider* collider : physics->overlapSphere(centre, _endScale.x))
        ListOnce(hit, collider->object().getComponent<Enemy>());
    for (const auto& target : hit) {
        bool isDie = false;
        if (Enemy* enemy = target.get()) enemy->TryTakeDamage(static_cast<float>(Damage), centre, isDie, false, Cause());
    }
    object().destroy();
}

}  // namespace bw

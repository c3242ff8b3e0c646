/*
 * Each frame turns the head a limited step toward CurrentTarget, then fires if the aim and the
 * interval allow it. CurrentTarget decides where the head turns, while HasTarget alone permits
 * firing. SetTarget sets both, and ResetTarget leaves a target to watch with firing off. Fire
 * makes a shell at the muzzle and hands it direction and damage through TurretShell::Launch.
 */
#include "game/arena/turret.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "game/arena/turret_shell.h"

namespace bw {

BW_REGISTER_COMPONENT(Turret);

namespace {

// The yaw (degrees) that faces along the horizontal part of `direction`.
float YawOf(glm::vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

}  // namespace

void Turret::onStart() {
    // A target that is already set is kept, along with its HasTarget value.
    if (!CurrentTarget.get()) ResetTarget();
}

void Turret::SetTarget(eng::Object* target) {
    CurrentTarget = target;
    HasTarget = target != nullptr;
}

void Turret::ResetTarget() {
    CurrentTarget = _defaultTarget;
    HasTarget = false;
}

void Turret::onTriggerExit(eng::Collider&) { ResetTarget(); }

eng::Object& Turret::Head() const {
    eng::Object* head = _head.get();
    return head ? *head : object();
}

float Turret::AimError() const {
    const eng::Object* target = CurrentTarget.get();
    if (!target) return 0.f;
    const eng::Transform& head = Head().transform();
    const glm::vec3 to = eng::flatten(target->transform().position() - head.position());
    // With the target straight above or below there is no yaw to compare, so the aim counts as
    // exact.
    if (glm::length(to) < 1e-4f) return 0.f;
    return std::fabs(eng::deltaAngle(YawOf(head.forward()), YawOf(to)));
}

void Turret::onUpdate() {
    const float dt = time().deltaTime();
    // Runs on without a target too, so after a long wait the first shot comes as soon as the aim
    // is on.
    _sinceShot += dt;
    eng::Object* target = CurrentTarget.get();
    if (!target) {
        HasTarget = false;  // it went: nothing to fire at
        return;
    }
    eng::Transform& head = Head().transform();
    const glm::vec3 to = eng::flatten(target->transform().position() - head.position());
    if (glm::length(to) > 1e-4f) {
        const glm::vec3 euler = head.eulerAngles();
        // The signed turn still needed, cut to this frame's share. At 120 degrees per second and a
        // 0.05 s frame the limit is 6, so a difference of -90 gives -6 and one of 4 gives 4.
        const float yaw = eng::moveTowards(0.f, eng::deltaAngle(euler.y, YawOf(to)), _turnSpeed * dt);
        head.setEulerAngles({euler.x, euler.y + yaw, euler.z});
    }
    // The error is measured after the turn above, so a shot can go in the same frame that brings
    // the head into tolerance.
    if (HasTarget && AimError() <= _aimTolerance && _sinceShot >= _fireInterval) Fire(*target);
}

void Turret::Fire(eng::Object& target) {
    _sinceShot = 0.f;
    const eng::Object* source = _shellTemplate.source();
    if (!source) return;  // an aiming-only turret
    eng::Object* muzzle = _muzzle.get();
    const eng::Transform& from = muzzle ? muzzle->transform() : Head().transform();
    eng::Object* shell = scene().instantiate(*source, from.position(), from.rotation());
    auto* flight = shell->getComponent<TurretShell>();
    if (!flight) {
        // The shell is already in the scene, so it is removed before the error is thrown.
        shell->destroy();
        throw eng::NullReferenceError("null reference: Turret on \"" + object().path() +
                                      "\": _shellTemplate has no TurretShell on its root");
    }
    // Level, toward the target: the shell flies along the ground as the head aims.
    glm::vec3 aim = target.transform().position() - from.position();
    aim.y = 0.f;
    flight->Launch(eng::safeNormalize(aim), _damage);
    ++_shotsFired;
}

}  // namespace bw

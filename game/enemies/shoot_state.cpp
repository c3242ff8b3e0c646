/*
 * Each attack subscribes to the bow's SootEnded, hands over damage and target, and may start a
 * turn. OnSootEnded then unsubscribes and starts the reload.
 */
#include "game/enemies/shoot_state.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/tween/tween_kinds.h"
#include "game/core/required.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(ShootState);

void ShootState::AttackTarget(Player& target) {
    BowShooter& bow = Required(*this, _bow, "_bow");
    bow.SootEnded.add(this, &ShootState::OnSootEnded);
    bow.SetDamage(Enemy().Damage());
    bow.Attack(&target);
    if (_isRotateToTarget) RotateToTarget(target.transform().position());
}

void ShootState::RotateToTarget(glm::vec3 target) {
    const glm::vec3 own = transform().position();
    const glm::vec3 up = transform().up();
    // Height is dropped so that the look direction stays level: from the origin, a hero at (3, 2,
    // 4) gives (3, 0, 4).
    const glm::vec3 flat{target.x - own.x, 0.f, target.z - own.z};
    if (eng::safeNormalize(flat) == glm::vec3(0.f)) return;  // a hero straight above gives no way to face
    const glm::quat look = eng::lookRotation(flat, up);
    // With up at (0, 1, 0), a look yaw of 30 degrees ends at 105.
    eng::tween::rotateTo(object(), eng::toEuler(look) + kRotateOvershootDegrees * up, kRotateDuration);
}

void ShootState::OnSootEnded() {
    if (BowShooter* bow = _bow.get()) bow->SootEnded.remove(this, &ShootState::OnSootEnded);
    StartReloadAttack();
}

}  // namespace bw

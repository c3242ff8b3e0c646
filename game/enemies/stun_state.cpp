#include "game/enemies/stun_state.h"

#include "engine/math/math.h"

#include "engine/core/transform.h"
#include "game/player/math_func.h"

namespace bw {

BW_REGISTER_COMPONENT(StunState);

void StunState::onEnable() {
    SetSpeed();
    SetTarget();
    MoveToTarget();
    SetVelocityAsMaxSpeed();
    _startRotation = transform().rotation();
}

void StunState::onLateUpdate() { Move(); }

void StunState::SetAttackPoint(glm::vec3 attackPoint) { _attackPoint = attackPoint; }

glm::vec3 StunState::GetNextTarget() {
    // Straight away from the hit across the ground: a blade strikes from hand height while the
    // enemy stands on its feet, and a target below the floor would be off the navmesh.
    const glm::vec3 own = transform().position();
    const glm::vec3 away = eng::safeNormalize(eng::flatten(own - _attackPoint));
    return own + _distance * away;
}

void StunState::Move() { transform().setRotation(_startRotation); }

}  // namespace bw

#include "game/enemies/stun_state.h"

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
    const glm::vec3 own = transform().position();
    return own + _distance * MathFunc::GetNormalizedDirection(_attackPoint, own);
}

void StunState::Move() { transform().setRotation(_startRotation); }

}  // namespace bw

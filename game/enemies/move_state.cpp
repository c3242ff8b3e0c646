/*
 * Common steps for the walking states. A derived state chooses _target, and the helpers here pass
 * it and the speeds to the agent and the animator. onUpdate hands each frame to the derived Move.
 */
#include "game/enemies/move_state.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "game/core/required.h"
#include "game/player/animator_const.h"
#include "game/player/math_func.h"

namespace bw {

BW_REGISTER_COMPONENT(MoveState);

// A pure virtual destructor still needs a body, because derived destructors call it.
MoveState::~MoveState() = default;

void MoveState::onUpdate() { Move(); }

void MoveState::onDisable() {
    if (eng::Animator* animator = _animator.get()) animator->setFloat(AnimatorConst::Speed, 0.f);
    if (eng::NavAgent* agent = _agent.get(); agent && agent->isActiveAndEnabled())
        agent->setDestination(transform().position());
}

void MoveState::SetTarget() { _target = GetNextTarget(); }

void MoveState::SetSpeed() { RequiredAgent().setSpeed(_speed); }

bool MoveState::CheckMinDistance() {
    // The comparison is strict: at exactly 1 unit the enemy has not arrived, at 0.9 it has.
    if (MathFunc::GetProjectonDistance(transform().position(), _target) < kMinDistance) {
        TargetReached.raise();
        return true;
    }
    return false;
}

void MoveState::SetVelocityAsMaxSpeed() {
    eng::NavAgent& agent = RequiredAgent();
    // Uses the agent's current speed, so SetSpeed must come first: speed 3 and direction (1, 0, 0)
    // give (3, 0, 0).
    agent.setVelocity(MathFunc::GetNormalizedDirection(transform().position(), _target) * agent.speed());
}

void MoveState::StartMoveAnimation() { SetAnimationSpeed(_animationSpeed); }

void MoveState::SetAnimationSpeed(float speed) { RequiredAnimator().setFloat(AnimatorConst::Speed, speed); }

void MoveState::MoveToTarget() { RequiredAgent().setDestination(_target); }

eng::NavAgent& MoveState::RequiredAgent() const { return Required(*this, _agent, "_agent"); }

eng::Animator& MoveState::RequiredAnimator() const { return Required(*this, _animator, "_animator"); }

}  // namespace bw

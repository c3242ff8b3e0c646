/*
 * Hands the enemy's movement from its agent to physics while the state is enabled and back again
 * on disable, and starts a delayed kill on entry.
 */
#include "game/enemies/captured_state.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "game/core/required.h"
#include "game/effects/ragdoll_activator.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(CapturedState);

void CapturedState::onCreate() {
    _ragdollActivator = getComponent<RagdollActivator>();
    _enemy = getComponent<Enemy>();
    _navMeshAgent = getComponent<eng::NavAgent>();
}

void CapturedState::onEnable() {
    // All required parts are looked up before anything changes; the ragdoll is optional.
    eng::NavAgent& agent = Required(*this, _navMeshAgent, "_navMeshAgent");
    Enemy& enemy = Required(*this, _enemy, "_enemy");
    eng::Animator& animator = Required(*this, _animator, "_animator");
    // The agent's own position replaces its old goal before it is switched off; an agent already
    // off is skipped.
    if (agent.isActiveAndEnabled()) agent.setDestination(transform().position());
    animator.stop();
    agent.setEnabled(false);
    enemy.SetKinematic(false);
    if (RagdollActivator* ragdoll = _ragdollActivator.get()) ragdoll->SetKinenaticState(false);
    startSequence(KillAfterDelay());
}

void CapturedState::onDisable() {
    if (eng::NavAgent* agent = _navMeshAgent.get()) agent->setEnabled(true);
    if (Enemy* enemy = _enemy.get()) enemy->SetKinematic(true);
    if (eng::Animator* animator = _animator.get()) animator->stop();
    if (RagdollActivator* ragdoll = _ragdollActivator.get()) ragdoll->SetKinenaticState(true);
}

eng::Sequence CapturedState::KillAfterDelay() {
    co_await eng::wait::seconds(kDeathDelay);
    // The reference is read after the wait because the enemy may be gone by then; if it is already
    // dead, Kill deals nothing more.
    if (Enemy* enemy = _enemy.get()) enemy->Kill();
}

}  // namespace bw

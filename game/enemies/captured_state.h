#pragma once
// Carried off by a spell: the agent lets go, the body and the limbs go to physics, and the
// enemy dies 2 s after the capture whatever happens meanwhile (the countdown is never
// cancelled, also when the state is left). Leaving the state hands the enemy back to its agent.
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/core/state.h"

namespace bw {

class Enemy;
class RagdollActivator;

class CapturedState : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_animator", &CapturedState::_animator);
    }

    static constexpr float kDeathDelay = 2.f;  // seconds of scaled time from capture to death

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Sequence KillAfterDelay();

    eng::Ref<eng::Animator> _animator;
    eng::Ref<RagdollActivator> _ragdollActivator;
    eng::Ref<Enemy> _enemy;
    eng::Ref<eng::NavAgent> _navMeshAgent;
};

}  // namespace bw

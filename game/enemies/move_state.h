#pragma once
// The base of the states that walk the enemy through its navigation agent and drive the
// animator's "Speed". Every frame while current it runs Move(); leaving it sets "Speed" to 0 and
// stops the agent where it stands (an agent that is off or inactive is left alone).
#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/nav/nav_agent.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"

namespace bw {

class MoveState : public State {
public:
    ~MoveState() override = 0;

    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_speed", &MoveState::_speed);
        f.field("_animationSpeed", &MoveState::_animationSpeed);
        f.field("_agent", &MoveState::_agent);
        f.field("_animator", &MoveState::_animator);
    }

    void onUpdate() override;
    void onDisable() override;

    // Raised when the enemy comes within 1 unit of its destination (only patrol asks).
    eng::Event<> TargetReached;

protected:
    virtual glm::vec3 GetNextTarget() = 0;
    virtual void Move() = 0;

    void SetTarget();
    void SetSpeed();
    // Raises TargetReached and returns true when the enemy is less than 1 unit from _target.
    bool CheckMinDistance();
    // Sends the agent off towards _target at its full speed at once.
    void SetVelocityAsMaxSpeed();
    void StartMoveAnimation();
    void SetAnimationSpeed(float speed);
    void MoveToTarget();

    eng::NavAgent& RequiredAgent() const;
    eng::Animator& RequiredAnimator() const;

    float _speed = 3.f;  // units per second given to the agent on entry
    float _animationSpeed = 0.5f;
    eng::Ref<eng::NavAgent> _agent;
    eng::Ref<eng::Animator> _animator;
    glm::vec3 _target{0.f};

private:
    static constexpr float kMinDistance = 1.f;
};

}  // namespace bw

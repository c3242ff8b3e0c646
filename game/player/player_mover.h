#pragma once
// The hero's motion over its dynamic rigid body: joystick running relative to the camera as it
// stood at creation, runs and jumps straight at an enemy, turning on the spot towards a target,
// and standing still. All motion happens in the physics step.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/fields.h"
#include "engine/ui/joystick.h"

namespace bw {

class Enemy;
class Player;
class PlayerJumper;

class PlayerMover : public eng::Component {
public:
    enum class MoveState : std::int32_t {
        StopMove = 0,        // stands where it is
        BaseMove = 1,        // joystick control
        AttackMove = 2,      // runs at the target at double speed until within attack distance
        RotateToTarget = 3,  // turns on the spot towards the target, then joystick control
        JumpToEnemy = 4,     // like AttackMove, with the height from the jumper
        Finish = 5,          // locked for the end of the level
    };
    BW_NESTED_ENUM_NAMES(MoveState, "StopMove", "BaseMove", "AttackMove", "RotateToTarget", "JumpToEnemy", "Finish")

    template <class F>
    static void declareFields(F& f) {
        f.field("_animator", &PlayerMover::_animator);
        f.field("_jumper", &PlayerMover::_jumper);
        f.field("_joystick", &PlayerMover::_joystick);
        f.field("_attackDistance", &PlayerMover::_attackDistance);
        f.field("_startMoveSpeed", &PlayerMover::_startMoveSpeed);
        f.field("_moveSpeed", &PlayerMover::_moveSpeed);
        f.field("_rotationSpeed", &PlayerMover::_rotationSpeed);
        f.operation("SetBaseMove", &PlayerMover::SetBaseMove);
        f.operation("SetAttackDistance", &PlayerMover::SetAttackDistance);
        f.operation("SetDirectionOffset", &PlayerMover::SetDirectionOffset);
        f.operation("SetReducedSpeed", &PlayerMover::SetReducedSpeed);
        f.operation("SetDefaultSpeed", &PlayerMover::SetDefaultSpeed);
    }

    // Finds Player and the body on this object and captures the camera yaw, once.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;

    // Joystick axes in -1..1, turned by the captured camera yaw; not normalised.
    void SetDirection(float horizontal, float vertical);
    void MoveToEnemy(Enemy& enemy);
    void JumpToEnemy(Enemy& enemy);
    void RotateToTarget(eng::Transform& target);
    void LockToTarget(eng::Transform& target);
    void SetBaseMove();
    void SetAttackDistance(float attackRadius);
    void SetDirectionOffset();
    void SetReducedSpeed();
    void SetDefaultSpeed();

    glm::vec3 Direction() const { return _direction; }
    bool IsStanding() const { return _isStanding; }

    // An approach (AttackMove or JumpToEnemy) came within attack distance.
    eng::Event<> AttackDistanceReached;

private:
    void OnSpeedChanged(float speed);
    void BaseMoveStep();
    void AttackMoveStep();
    void RotateToTargetStep();
    void JumpToEnemyStep();
    // A target destroyed mid-approach leaves the hero standing, back on the ground.
    void AbandonApproach();
    // The rotation turned towards direction at rate; keeps the current one for a zero direction.
    glm::quat Turn(glm::vec3 direction, float rate);
    void Move(glm::vec3 point);
    glm::vec3 HorizontalDirectionTo(glm::vec3 target) const;
    float StepLength() const;

    eng::Ref<eng::Animator> _animator;
    eng::Ref<PlayerJumper> _jumper;
    eng::Ref<eng::Joystick> _joystick;  // held for the scene; input reads it
    float _attackDistance = 0.f;        // horizontal
    float _startMoveSpeed = 10.f;       // units per second
    float _moveSpeed = 10.f;
    float _rotationSpeed = 10.f;
    float _animatorSpeed = 0.f;
    float _directionOffset = 0.f;  // camera yaw, degrees
    bool _isStanding = false;
    eng::Ref<eng::Rigidbody> _rigidbody;
    glm::vec3 _direction{0.f};
    eng::ObjectRef _target;
    MoveState _moveState = MoveState::BaseMove;
    eng::Ref<Player> _player;
};

}  // namespace bw

/*
 * Drives the hero's rigid body one physics step at a time from a single current state. Calls such
 * as MoveToEnemy or LockToTarget record a state and a target, and the next onFixedUpdate runs the
 * matching step. Joystick steering is stored on its own and used only in base movement. Approaches
 * run until the hero is near enough, then stop and raise AttackDistanceReached; after that the
 * hero stands still until another call picks a state.
 */
#include "game/player/player_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_module.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy.h"
#include "game/player/math_func.h"
#include "game/player/player.h"
#include "game/player/player_jumper.h"

namespace bw {

BW_REGISTER_COMPONENT(PlayerMover);

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kAttackRunFactor = 2.f;     // approaches run at double speed
constexpr float kAttackTurnFactor = 5.f;
constexpr float kJumpTurnFactor = 6.f;
constexpr float kFacingTolerance = 3.f;     // degrees
constexpr float kReducedSpeedFactor = 0.5f;
const char* const kSpeed = "Speed";

// How far the body falls (or rises) this step. A move to a point holds the body at that point's
// height, so a run in the air carries on with the vertical speed the body has, plus this step's
// gravity: the hero comes down as he would standing.
glm::vec3 FallThisStep(const eng::Rigidbody& body, eng::World& world, float dt) {
    float gravity = 0.f;
    if (body.useGravity)
        if (const eng::PhysicsWorld* physics = world.module<eng::PhysicsWorld>()) gravity = physics->gravity().y;
    // With a vertical speed of -2, gravity of -10 and a step of 0.02 this gives (-2 - 0.2) * 0.02
    // = -0.044 units.
    return {0.f, (body.velocity().y + gravity * dt) * dt, 0.f};
}
}  // namespace

void PlayerMover::onCreate() {
    _player = getComponent<Player>();
    _rigidbody = getComponent<eng::Rigidbody>();
    // Replaces whatever _moveSpeed held before; _startMoveSpeed is the speed that counts at
    // creation.
    _moveSpeed = _startMoveSpeed;
    SetDirectionOffset();
}

void PlayerMover::onEnable() { _player->SpeedChanged.add(this, &PlayerMover::OnSpeedChanged); }

void PlayerMover::onDisable() {
    // The player may already be gone when this component is disabled, hence the check that
    // onEnable does without.
    if (Player* player = _player.get()) player->SpeedChanged.remove(this, &PlayerMover::OnSpeedChanged);
}

// Sets both speeds, so a new speed also cancels a reduction in force.
void PlayerMover::OnSpeedChanged(float speed) { _startMoveSpeed = _moveSpeed = speed; }

// Rotates the stick vector about the vertical axis by the stored yaw. With a yaw of 90 degrees,
// pushing straight up (0, 1) becomes the world direction (1, 0, 0).
void PlayerMover::SetDirection(float horizontal, float vertical) {
    const float psi = _directionOffset / kDegreesPerRadian;
    _direction.x = horizontal * std::cos(psi) + vertical * std::sin(psi);
    _direction.y = 0.f;
    _direction.z = -horizontal * std::sin(psi) + vertical * std::cos(psi);
}

void PlayerMover::MoveToEnemy(Enemy& enemy) {
    _moveState = MoveState::AttackMove;
    _target = &enemy.object();
}

void PlayerMover::JumpToEnemy(Enemy& enemy) {
    _moveState = MoveState::JumpToEnemy;
    _target = &enemy.object();
    // The jumper gets the enemy's position at take-off, while JumpToEnemyStep keeps following
    // where the enemy is now.
    _jumper->StartJump(transform().position().y, enemy.transform().position());
}

void PlayerMover::RotateToTarget(eng::Transform& target) {
    _target = &target.object();
    _moveState = MoveState::RotateToTarget;
}

void PlayerMover::LockToTarget(eng::Transform& target) {
    _moveState = MoveState::Finish;
    // Finish runs no step that would write the animator's speed, so it is zeroed here.
    _animator->setFloat(kSpeed, 0.f);
    _target = &target.object();
}

void PlayerMover::SetBaseMove() { _moveState = MoveState::BaseMove; }

void PlayerMover::SetAttackDistance(float attackRadius) { _attackDistance = attackRadius; }

void PlayerMover::SetDirectionOffset() { _directionOffset = eng::CameraModule::mainCameraYaw(world()); }

// Works on the current speed, so repeated calls add up: 10 becomes 5, then 2.5, until
// SetDefaultSpeed restores it.
void PlayerMover::SetReducedSpeed() { _moveSpeed *= kReducedSpeedFactor; }

void PlayerMover::SetDefaultSpeed() { _moveSpeed = _startMoveSpeed; }

void PlayerMover::onFixedUpdate() {
    // Horizontal momentum never carries over: every step says afresh where the hero goes.
    const glm::vec3 velocity = _rigidbody->velocity();
    // The vertical part is kept because FallThisStep reads it later in the same step.
    _rigidbody->setVelocity({0.f, velocity.y, 0.f});
    switch (_moveState) {
        case MoveState::BaseMove: BaseMoveStep(); break;
        case MoveState::AttackMove: AttackMoveStep(); break;
        case MoveState::RotateToTarget: RotateToTargetStep(); break;
        case MoveState::JumpToEnemy: JumpToEnemyStep(); break;
        case MoveState::StopMove:
        case MoveState::Finish: break;
    }
}

void PlayerMover::BaseMoveStep() {
    // Updated only in base movement; during the other states IsStanding reports the last value
    // from here.
    _isStanding = _direction == glm::vec3(0.f);
    if (_isStanding) {
        _animatorSpeed = 0.f;
        _animator->setFloat(kSpeed, 0.f);
        return;
    }
    // The stronger axis sets the animation speed: a direction of (0.3, 0, -0.8) gives 0.8.
    _animatorSpeed = std::max(std::fabs(_direction.x), std::fabs(_direction.z));
    Turn(_direction, _rotationSpeed);
    // The direction keeps its length, so a half-pushed stick moves the hero at half speed.
    Move(_rigidbody->position() + _direction * _moveSpeed * StepLength() + FallThisStep(*_rigidbody, world(), StepLength()));
}

void PlayerMover::AttackMoveStep() {
    eng::Object* target = _target.get();
    if (!target) return AbandonApproach();
    // The distance is judged from where the hero stands before this step's move, and the move
    // still happens on the step that arrives.
    const glm::vec3 position = _rigidbody->position();
    const glm::vec3 targetPosition = target->transform().position();
    // At a speed of 10 and a step of 0.02 this advances up to 0.4 units towards the target.
    const glm::vec3 next = eng::moveTowards(position, targetPosition, _moveSpeed * kAttackRunFactor * StepLength());
    Turn(HorizontalDirectionTo(targetPosition), _rotationSpeed * kAttackTurnFactor);
    _animatorSpeed = 1.f;
    if (MathFunc::GetProjectonDistance(position, targetPosition) < _attackDistance) {
        // The state changes before the event is raised, so a handler that orders a new movement
        // does not have it overwritten.
        _moveState = MoveState::StopMove;
        _animatorSpeed = 0.f;
        AttackDistanceReached.raise();
    }
    Move(next);
}

void PlayerMover::JumpToEnemyStep() {
    eng::Object* target = _target.get();
    if (!target) return AbandonApproach();
    const glm::vec3 position = _rigidbody->position();
    const glm::vec3 targetPosition = target->transform().position();
    const glm::vec3 next = eng::moveTowards(position, targetPosition, _moveSpeed * kAttackRunFactor * StepLength());
    // Read before the arrival check, so the arriving step still uses the height from before
    // StopJump.
    const float height = _jumper->Height();
    Turn(HorizontalDirectionTo(targetPosition), _rotationSpeed * kJumpTurnFactor);
    _animatorSpeed = 1.f;
    if (MathFunc::GetProjectonDistance(position, targetPosition) < _attackDistance) {
        _rigidbody->useGravity = true;
        _moveState = MoveState::StopMove;
        _jumper->StopJump();
        AttackDistanceReached.raise();
    }
    Move({next.x, height, next.z});
}

void PlayerMover::RotateToTargetStep() {
    const glm::vec3 position = _rigidbody->position();
    _animatorSpeed = 0.f;
    // A target gone before the hero faced it gives control back at once.
    eng::Object* target = _target.get();
    if (!target) {
        _moveState = MoveState::BaseMove;
        return Move(position);
    }
    const glm::vec3 direction = HorizontalDirectionTo(target->transform().position());
    const glm::quat rotation = Turn(direction, _rotationSpeed);
    // Judged by the rotation just requested, so control returns in the same step that brings the
    // hero within tolerance.
    if (eng::angleBetween(rotation * eng::kForward, direction) < kFacingTolerance) _moveState = MoveState::BaseMove;
    Move(position);
}

void PlayerMover::AbandonApproach() {
    // Must be tested before the state is overwritten below, since only a jump has gravity and the
    // jumper to restore.
    if (_moveState == MoveState::JumpToEnemy) {
        _rigidbody->useGravity = true;
        if (PlayerJumper* jumper = _jumper.get()) jumper->StopJump();
    }
    // AttackDistanceReached is not raised here, and StopMove has no step of its own, so the
    // animator is zeroed directly.
    _moveState = MoveState::StopMove;
    _animatorSpeed = 0.f;
    _animator->setFloat(kSpeed, 0.f);
}

glm::quat PlayerMover::Turn(glm::vec3 direction, float rate) {
    const glm::quat current = _rigidbody->rotation();
    if (glm::length(direction) < eng::kMinDirectionLength) return current;
    const glm::quat desired = eng::lookRotation(direction, transform().up());
    // Each step covers a share of the remaining angle. At a rate of 10 and a step of 0.02 that is
    // a fifth; a jump's rate of 60 would give 1.2, and the cap keeps the turn from passing the
    // desired rotation.
    const glm::quat turned = eng::slerp(current, desired, std::min(StepLength() * rate, 1.f));
    _rigidbody->moveRotation(turned);
    return turned;
}

void PlayerMover::Move(glm::vec3 point) {
    _animator->setFloat(kSpeed, _animatorSpeed);
    _rigidbody->movePosition(point);
}

glm::vec3 PlayerMover::HorizontalDirectionTo(glm::vec3 target) const {
    const glm::vec3 hero = _rigidbody->position();
    return {target.x - hero.x, 0.f, target.z - hero.z};
}

float PlayerMover::StepLength() const { return time().deltaTime(); }

}  // namespace bw

/*
 * Entry sends the agent to a first point, and Move sends it to another whenever CheckMinDistance
 * reports arrival. GetNextTarget supplies both.
 */
#include "game/enemies/patrol_state.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(PatrolState);

void PatrolState::onCreate() { _enemy = getComponent<Enemy>(); }

void PatrolState::onEnable() {
    SetSpeed();
    _target = GetNextTarget();
    MoveToTarget();
    StartMoveAnimation();
}

void PatrolState::Move() {
    if (CheckMinDistance()) {
        _target = GetNextTarget();
        MoveToTarget();
    }
}

glm::vec3 PatrolState::GetNextTarget() {
    const glm::vec3 own = transform().position();
    if (Enemy* enemy = _enemy.get())
        if (Player* hero = enemy->Target()) {
            const glm::vec3 at = hero->transform().position();
            // Only the hero's ground position is taken; the height stays the enemy's own.
            return {at.x, own.y, at.z};
        }
    // Two independent points, so the destinations fill the square, not the disc.
    eng::Random& random = world().random();
    // Draws of 0.6 for x and -0.9 for z give 3 and -4.5, about 5.4 from the origin and so outside
    // a disc of radius 5.
    const float x = kWanderRadius * random.insideUnitCircle().x;
    const float z = kWanderRadius * random.insideUnitCircle().y;
    return {x, own.y + kWanderLift, z};
}

}  // namespace bw

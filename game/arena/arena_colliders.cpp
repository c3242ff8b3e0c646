/*
 * Maps a collider to the enemy at or above it in the object hierarchy, or to null.
 */
#include "game/arena/arena_colliders.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy.h"

namespace bw {

Enemy* EnemyOfBody(const eng::Collider& collider) {
    if (collider.isTrigger) return nullptr;
    return collider.object().getComponentInParent<Enemy>();
}

}  // namespace bw

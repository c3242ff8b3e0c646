/*
 * Turns trigger callbacks into paired found and lost events. Detection stores the hero and
 * subscribes to his Died, so walking out and dying both end in LoseTarget.
 */
#include "game/enemies/enemy_visibility_range.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(EnemyVisibilityRange);

void EnemyVisibilityRange::onTriggerEnter(eng::Collider& other) {
    if (IsTargetDetected) return;
    Player* player = HeroOfCollider(other);
    if (!player) return;
    _target = player;
    IsTargetDetected = true;
    TargetDetected.raise();
    player->Died.add(this, &EnemyVisibilityRange::LoseTarget);
}

void EnemyVisibilityRange::onTriggerExit(eng::Collider& other) {
    // A death has already cleared the flag, so a dead hero's collider leaving the volume does not
    // raise TargetLosted a second time.
    if (!IsTargetDetected || !HeroOfCollider(other)) return;
    LoseTarget(transform().position());
}

void EnemyVisibilityRange::LoseTarget(glm::vec3) {
    if (Player* player = _target.get()) player->Died.remove(this, &EnemyVisibilityRange::LoseTarget);
    TargetLosted.raise();
    IsTargetDetected = false;
}

Player* EnemyVisibilityRange::Target() const { return _target.get(); }

}  // namespace bw

/*
 * Holds the target data and switches the component and its drawn object together.
 */
#include "game/player/enemy_indicator.h"

#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(EnemyIndicator);

void EnemyIndicator::SetTarget(Enemy* enemy) { _enemy = enemy; }

void EnemyIndicator::SetDistance(float distance) { _distance = distance; }

void EnemyIndicator::TryEnable() {
    setEnabled(true);
    if (eng::Object* drawn = _renderedObject.get()) drawn->setActive(true);
}

void EnemyIndicator::Disable() {
    // The enemy and distance are kept, so TryEnable alone would show the same target again.
    setEnabled(false);
    if (eng::Object* drawn = _renderedObject.get()) drawn->setActive(false);
}

}  // namespace bw

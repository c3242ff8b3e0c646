/*
 * Kills a living enemy on entry through the ordinary damage call rather than by removing it.
 */
#include "game/arena/enemies_killer_trigger.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/reflect/fields.h"
#include "game/arena/arena_colliders.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(EnemiesKillerTrigger);

void EnemiesKillerTrigger::onTriggerEnter(eng::Collider& other) {
    Enemy* enemy = EnemyOfBody(other);
    if (!enemy || !(enemy->Health() > 0.f)) return;
    bool isDie = false;
    // One point more than the health left: at 30 health the blow is 31.
    enemy->TryTakeDamage(enemy->Health() + 1.f, enemy->transform().position(), isDie, false, DamageCause::Arena);
}

}  // namespace bw

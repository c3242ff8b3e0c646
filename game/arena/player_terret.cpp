#include "game/arena/player_terret.h"

#include "engine/core/object.h"
#include "game/arena/arena_colliders.h"
#include "game/arena/turret.h"
#include "game/core/required.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(PlayerTerret);

void PlayerTerret::onStart() {
    _playerTurret = getComponent<Turret>();
    Required(*this, _playerTurret, "_playerTurret");
}

void PlayerTerret::onFixedUpdate() {
    Turret* turret = _playerTurret.get();  // a missing one was reported at the start
    if (!turret || !turret->HasTarget) return;
    const eng::Object* target = turret->CurrentTarget.get();
    const Enemy* enemy = target ? target->getComponent<Enemy>() : nullptr;
    if (!enemy || !(enemy->Health() > 0.f)) turret->ResetTarget();
}

void PlayerTerret::onTriggerStay(eng::Collider& other) {
    Turret* turret = _playerTurret.get();
    Enemy* enemy = EnemyOfBody(other);
    if (!turret || !enemy || !(enemy->Health() > 0.f)) return;
    // Straight into the turret's own fields: the current target and the flag that it has one.
    turret->CurrentTarget = &enemy->object();
    turret->HasTarget = true;
}

}  // namespace bw

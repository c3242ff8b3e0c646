/*
 * Keeps a turret on the hero: each stay in the volume renews the target and the agent's
 * destination, while the fixed update drops a hero who has fallen. Both handlers share the turret
 * found at the start and do nothing without it.
 */
#include "game/arena/enemy_terret.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "game/arena/turret.h"
#include "game/core/required.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(EnemyTerret);

void EnemyTerret::onStart() {
    _playerTurret = getComponent<Turret>();
    Required(*this, _playerTurret, "_playerTurret");
}

void EnemyTerret::onFixedUpdate() {
    Turret* turret = _playerTurret.get();  // a missing one was reported at the start
    if (!turret || !turret->HasTarget) return;
    const eng::Object* target = turret->CurrentTarget.get();
    const Player* hero = target ? target->getComponent<Player>() : nullptr;
    // A target without a Player component is left as it is.
    if (hero && !(hero->CurrentHealth() > 0.f)) turret->ResetTarget();
}

void EnemyTerret::onTriggerStay(eng::Collider& other) {
    Turret* turret = _playerTurret.get();
    Player* hero = HeroOfCollider(other);
    if (!turret || !hero || !(hero->CurrentHealth() > 0.f)) return;
    turret->SetTarget(&hero->object());
    // Renewed on each stay, because the destination is a position and the hero moves on.
    if (eng::NavAgent* agent = _navMeshAgent.get()) agent->setDestination(hero->transform().position());
}

}  // namespace bw

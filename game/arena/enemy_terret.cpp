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

void EnemyTerret::onTriggerStay(eng::Collider& other) {
    Turret* turret = _playerTurret.get();  // a missing one was reported at the start
    Player* hero = HeroOfCollider(other);
    if (!turret || !hero) return;
    turret->SetTarget(&hero->object());
    if (eng::NavAgent* agent = _navMeshAgent.get()) agent->setDestination(hero->transform().position());
}

}  // namespace bw

/*
 * Each frame Move either sends the agent to the hero's current position or keeps the enemy
 * standing. _isHolding records which mode is on, so the animation changes only when the mode does.
 */
#include "game/enemies/pursuit_state.h"

#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(PursuitState);

// While the enemy is being made active its children are not active yet: search them anyway.
void PursuitState::onCreate() {
    _visibilityRange = getComponentInChildren<EnemyVisibilityRange>(true);
    _enemy = getComponent<Enemy>();
}

void PursuitState::onEnable() {
    _player = FindHero();
    SetSpeed();
    _isHolding = false;
    if (bw::Player* hero = _player.get()) {
        Chase(*hero);
        StartMoveAnimation();
    } else {
        HoldPosition();
    }
}

void PursuitState::Move() {
    // The search repeats only while the reference is empty, so a hero already being chased is not
    // swapped for another one seen later.
    if (!_player) _player = FindHero();
    bw::Player* hero = _player.get();
    if (!hero) {
        if (!_isHolding) HoldPosition();
        return;
    }
    Chase(*hero);
    if (_isHolding) {
        _isHolding = false;
        StartMoveAnimation();
    }
}

bw::Player* PursuitState::Player() const { return _player.get(); }

glm::vec3 PursuitState::GetNextTarget() {
    bw::Player* hero = _player.get();
    return hero ? hero->transform().position() : transform().position();
}

// The sight volume keeps its last hero after losing him, so a pursuit entered while he is out of
// sight can still find him there.
bw::Player* PursuitState::FindHero() const {
    if (EnemyVisibilityRange* range = _visibilityRange.get())
        if (bw::Player* seen = range->Target()) return seen;
    if (Enemy* enemy = _enemy.get()) return enemy->Target();
    return nullptr;
}

void PursuitState::Chase(bw::Player& hero) {
    _target = hero.transform().position();
    MoveToTarget();
}

void PursuitState::HoldPosition() {
    _isHolding = true;
    _target = transform().position();
    // An agent that is missing or inactive is skipped, and the walk animation is still stopped
    // below.
    if (eng::NavAgent* agent = _agent.get(); agent && agent->isActiveAndEnabled()) agent->setDestination(_target);
    SetAnimationSpeed(0.f);
}

}  // namespace bw

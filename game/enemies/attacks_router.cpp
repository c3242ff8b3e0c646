/*
 * Picks the next attack state on entry and announces it after a delay. onEnable finds the hero,
 * RouteAttack stores the choice by distance or by chance, and Turn rotates the enemy, waits and
 * raises Routed. The choice lives in _nextState, which onDisable clears, so what Routed carries
 * depends on whether the router is still active.
 */
#include "game/enemies/attacks_router.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/random/random.h"
#include "engine/tween/tween_kinds.h"
#include "game/enemies/attack_starter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/enemies/timer.h"
#include "game/player/math_func.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(AttacksRouter);

void AttacksRouter::onCreate() {
    // Inactive children too: an enemy switched on after it was built creates its own components
    // before its children count as active.
    _enemyVisibilityRange = getComponentInChildren<EnemyVisibilityRange>(true);
    _attackStarter = getComponentInChildren<AttackStarter>(true);
    _attackTimer = getComponent<Timer>();
    _enemy = getComponent<Enemy>();
}

void AttacksRouter::onEnable() {
    _target = FindTarget();
    RouteAttack();
}

// The target is kept, so Target() still gives the last hero until the next entry looks again.
void AttacksRouter::onDisable() { _nextState = nullptr; }

State* AttacksRouter::NextState() const { return _nextState.get(); }

Player* AttacksRouter::Target() const { return _target.get(); }

Player* AttacksRouter::FindTarget() const {
    if (EnemyVisibilityRange* range = _enemyVisibilityRange.get())
        if (Player* seen = range->Target()) return seen;
    if (Enemy* enemy = _enemy.get()) return enemy->Target();
    return nullptr;
}

void AttacksRouter::RouteAttack() {
    Player* hero = _target.get();
    if (!hero) {
        _nextState = _pursuitState.get();
    } else if (MathFunc::GetProjectonDistance(transform().position(), hero->transform().position()) <
               _minLongAttackDistance) {
        // The comparison is strict: with the default 5, a hero 4.9 away is hit, while one at
        // exactly 5 goes to the draw below.
        _nextState = _hitState.get();
    } else if (world().random().range(0, 2) == 0) {
        // The integer range leaves out its upper bound, so the draw is 0 or 1.
        _nextState = _pursuitState.get();
    } else {
        _nextState = _shootState.get();
    }
    startSequence(Turn());
}

eng::Sequence AttacksRouter::Turn() {
    if (Player* hero = _target.get()) {
        const glm::vec3 own = transform().position();
        const glm::vec3 at = hero->transform().position();
        // Height is dropped so the enemy turns without tilting: from (0, 0, 0) to a hero at (3, 2,
        // 4), the facing is along (3, 0, 4).
        const glm::vec3 flat{at.x - own.x, 0.f, at.z - own.z};
        // A hero straight above or below gives no way to face.
        if (eng::safeNormalize(flat) != glm::vec3(0.f))
            eng::tween::rotateTo(object(), eng::toEuler(eng::lookRotation(flat, transform().up())), kTurnDuration);
    }
    co_await eng::wait::seconds(kRouteDelay);
    // Read after the wait, not at entry: leaving meanwhile gives null, and entering again gives
    // the newer choice.
    Routed.raise(_nextState.get());
}

}  // namespace bw

#pragma once
// Decides how to attack. Entering it picks the sword when the hero is closer than
// _minLongAttackDistance, otherwise a pursuit or the bow with equal odds; the enemy turns to face
// the hero, and half a second after entry Routed names the choice. The router never enters a
// state itself: the transition listening to Routed does.
//
// The hero is the one the sight volume saw, else the one the spawner handed the enemy. With
// neither there is nobody to attack: the enemy holds its position, does not turn, and the
// pursuit route is named (no draw is made).
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/core/state.h"
#include "game/enemies/hit_state.h"
#include "game/enemies/pursuit_state.h"
#include "game/enemies/shoot_state.h"

namespace bw {

class AttackStarter;
class Enemy;
class EnemyVisibilityRange;
class Player;
class Timer;

class AttacksRouter : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_minLongAttackDistance", &AttacksRouter::_minLongAttackDistance);
        f.field("_hitState", &AttacksRouter::_hitState);
        f.field("_pursuitState", &AttacksRouter::_pursuitState);
        f.field("_shootState", &AttacksRouter::_shootState);
    }

    // Seconds from entry to Routed, and the turn, which ends a tenth of a second before it.
    static constexpr float kRouteDelay = 0.5f;
    static constexpr float kTurnDuration = kRouteDelay - 0.1f;

    void onCreate() override;
    void onEnable() override;
    // Forgets the choice; a routing still under way then names no state.
    void onDisable() override;

    // The route chosen on this entry; nullptr before it and after the router is left.
    State* NextState() const;
    // The hero being routed against; nullptr when there is none.
    Player* Target() const;

    eng::Event<State*> Routed;

private:
    Player* FindTarget() const;
    void RouteAttack();
    // Never cancelled: leaving the router early still raises Routed, with no state.
    eng::Sequence Turn();

    float _minLongAttackDistance = 5.f;  // units, in the horizontal plane
    eng::Ref<HitState> _hitState;
    eng::Ref<PursuitState> _pursuitState;
    eng::Ref<ShootState> _shootState;
    eng::Ref<State> _nextState;
    eng::Ref<EnemyVisibilityRange> _enemyVisibilityRange;
    eng::Ref<AttackStarter> _attackStarter;  // held for the template; routing does not use it
    eng::Ref<Timer> _attackTimer;            // driven by the transition that leads here
    eng::Ref<Player> _target;
    eng::Ref<Enemy> _enemy;  // its spawner's hero is the fallback
};

}  // namespace bw

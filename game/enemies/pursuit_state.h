#pragma once
// Chasing the hero: the agent's destination is the hero's position, refreshed every frame. The
// state never ends by itself; its transitions end it.
//
// The hero is the one the sight volume saw last, or else the one the spawner handed the enemy.
// With neither (pursuit entered through a stun or an attack before the enemy ever saw the hero)
// the enemy holds its position, standing, and takes up the chase as soon as either appears.
#include "engine/core/ref.h"
#include "game/enemies/move_state.h"

namespace bw {

class Enemy;
class EnemyVisibilityRange;
class Player;

class PursuitState : public MoveState {
public:
    template <class F>
    static void declareFields(F& f) {
        MoveState::declareFields(f);
    }

    void onCreate() override;
    void onEnable() override;

    // The hero being chased; nullptr while there is none.
    bw::Player* Player() const;

protected:
    glm::vec3 GetNextTarget() override;
    void Move() override;

private:
    bw::Player* FindHero() const;
    void Chase(bw::Player& hero);
    void HoldPosition();

    eng::Ref<bw::Player> _player;
    eng::Ref<EnemyVisibilityRange> _visibilityRange;
    eng::Ref<Enemy> _enemy;  // its spawner's hero is the fallback
    bool _isHolding = false;
};

}  // namespace bw

#pragma once
// Walking about: towards the hero the enemy was spawned against (where he stood when the point
// was picked), or else to random points within 5 units of the world origin. A new point is
// picked on arrival.
#include "game/enemies/move_state.h"

namespace bw {

class Enemy;

class PatrolState : public MoveState {
public:
    template <class F>
    static void declareFields(F& f) {
        MoveState::declareFields(f);
    }

    void onCreate() override;
    void onEnable() override;

protected:
    glm::vec3 GetNextTarget() override;
    void Move() override;

private:
    static constexpr float kWanderRadius = 5.f;  // units around the origin, per axis
    static constexpr float kWanderLift = 0.1f;   // above the enemy's own height

    eng::Ref<Enemy> _enemy;
};

}  // namespace bw

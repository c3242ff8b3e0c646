#pragma once
// The bow attack: copies the enemy's damage into the bow, aims it at the hero and, if set, turns
// the archer; the end of the shot starts the reload.
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/enemies/attack_state.h"
#include "game/enemies/bow_shooter.h"

namespace bw {

class ShootState : public AttackState {
public:
    template <class F>
    static void declareFields(F& f) {
        AttackState::declareFields(f);
        f.field("_bow", &ShootState::_bow);
        f.field("_isRotateToTarget", &ShootState::_isRotateToTarget);
    }

    // Seconds the turn towards the hero takes, and how far past him it turns (degrees about
    // the enemy's up).
    static constexpr float kRotateDuration = 0.4f;
    static constexpr float kRotateOvershootDegrees = 75.f;

protected:
    // The subscription to SootEnded outlives the state: a shot cut short still ends the attack
    // when the bow reports its end.
    void AttackTarget(Player& target) override;

private:
    void RotateToTarget(glm::vec3 target);
    void OnSootEnded();

    eng::Ref<BowShooter> _bow;
    bool _isRotateToTarget = false;
};

}  // namespace bw

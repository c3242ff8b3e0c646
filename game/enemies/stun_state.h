#pragma once
// The knock-back of a pushed enemy: it slides _distance units straight away from the hit,
// starting at full speed at once, and keeps the facing it had when hit. How long it lasts is
// up to its outgoing transition.
#include <glm/gtc/quaternion.hpp>

#include "game/enemies/move_state.h"

namespace bw {

class StunState : public MoveState {
public:
    template <class F>
    static void declareFields(F& f) {
        MoveState::declareFields(f);
        f.field("_distance", &StunState::_distance);
    }

    void onEnable() override;
    // The agent turns its object towards its velocity after the update hooks; the facing is put
    // back once more after it, so the knock-back is seen facing the way the enemy was hit.
    void onLateUpdate() override;

    // Where the hit came from; written by the push transition before it fires.
    void SetAttackPoint(glm::vec3 attackPoint);

protected:
    glm::vec3 GetNextTarget() override;
    void Move() override;

private:
    float _distance = 3.f;  // units
    glm::vec3 _attackPoint{0.f};
    glm::quat _startRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace bw

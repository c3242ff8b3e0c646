#pragma once
// Fires when the enemy is released from a capture with health left.
#include "game/core/event_transition.h"
#include "game/enemies/enemy.h"

namespace bw {

class PatrolAfterCapturedTransition : public EventTransition<&Enemy::Freed, "_enemy", From::Object> {
private:
    void OnEvent(float health) override;
};

}  // namespace bw

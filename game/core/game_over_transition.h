#pragma once
// Fires when the hero dies, wherever the killing blow came from, and when it is armed with the
// hero already fallen: a state entered in the frame he fell (its other transition won the frame)
// still leads to the game over.
#include "game/core/event_transition.h"
#include "game/player/player.h"

namespace bw {

class GameOverTransition : public EventTransition<&Player::Died, "_player"> {
protected:
    void Arm(Player& player) override {
        if (player.HasFallen()) NeedTransite = true;
    }
};

}  // namespace bw

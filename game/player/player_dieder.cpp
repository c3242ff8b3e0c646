/*
 * While enabled, listens for the hero's Died event and answers it by switching off the input and
 * starting the death animation state.
 */
#include "game/player/player_dieder.h"

#include "engine/anim/animator.h"
#include "game/core/required.h"
#include "game/player/animator_const.h"
#include "game/player/player.h"
#include "game/player/player_input.h"

namespace bw {

BW_REGISTER_COMPONENT(PlayerDieder);

void PlayerDieder::onEnable() { Required(*this, _player, "_player").Died.add(this, &PlayerDieder::OnDied); }

void PlayerDieder::onDisable() {
    if (Player* player = _player.get()) player->Died.remove(this, &PlayerDieder::OnDied);
}

// Died can come again for later hits; both steps set fixed values, so repeating them changes
// nothing.
void PlayerDieder::OnDied(glm::vec3 /*attackPosition*/) {
    // Switching the input off also stops the hero (see PlayerInput::onDisable).
    Required(*this, _playerInput, "_playerInput").setEnabled(false);
    Required(*this, _animator, "_animator").setBool(AnimatorConst::Died, true);
}

}  // namespace bw

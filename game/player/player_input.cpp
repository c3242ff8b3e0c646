#include "game/player/player_input.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_module.h"
#include "game/core/required.h"
#include "game/player/player_attacker.h"
#include "game/player/player_mover.h"

namespace bw {

BW_REGISTER_COMPONENT(PlayerInput);

void PlayerInput::onUpdate() {
    if (time().paused()) return;  // behind the pause menu the hero takes no orders
    // A released tap the UI did not take, or the attack key or button.
    const eng::Input& input = world().input();
    if ((input.pointerReleased() && IsMouseOverUI()) || eng::actionDown(input, eng::Action::Attack))
        Required(*this, _playerAttacker, "_playerAttacker").TryAttack();
}

void PlayerInput::onFixedUpdate() {
    // Without a joystick the hero gets no steering, as with one left centred.
    float horizontal = 0.f, vertical = 0.f;
    if (const eng::Joystick* joystick = _joystick.get()) {
        horizontal = joystick->horizontal();
        vertical = joystick->vertical();
    }
    Required(*this, _playerMover, "_playerMover").SetDirection(horizontal, vertical);
}

void PlayerInput::onDisable() {
    if (PlayerMover* mover = _playerMover.get()) mover->SetDirection(0.f, 0.f);
}

bool PlayerInput::IsMouseOverUI() const {
    // A world without a UI has nothing that could take the release.
    const eng::UiModule* ui = world().module<eng::UiModule>();
    return ui == nullptr || !ui->consumedThisFrame();
}

}  // namespace bw

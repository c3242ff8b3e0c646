#pragma once
// The hero's only input: a released tap outside the UI asks the attack controller for an attack;
// every physics step the joystick steers the movement controller. Disabled (the hero died), it
// stops the hero once.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Joystick;
}

namespace bw {

class PlayerAttacker;
class PlayerMover;

class PlayerInput : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_playerMover", &PlayerInput::_playerMover);
        f.field("_playerAttacker", &PlayerInput::_playerAttacker);
        f.field("_joystick", &PlayerInput::_joystick);
    }

    void onUpdate() override;
    void onFixedUpdate() override;
    void onDisable() override;

private:
    // True when the release was not taken by a UI element.
    bool IsMouseOverUI() const;

    eng::Ref<PlayerMover> _playerMover;
    eng::Ref<PlayerAttacker> _playerAttacker;
    eng::Ref<eng::Joystick> _joystick;
};

}  // namespace bw

#pragma once
// The HUD's three attack-mode toggles: standard (only taps attack), the first automatic scheme
// and the second. Before its first frame it applies the mode whose toggle is on, then every mode
// whose toggle is switched on.
//
// It listens to its toggles itself, so a HUD template can hold the toggles while the scene,
// which alone can reach the hero, adds this component with the hero's attack controller. Its
// operations are public for scenes that would rather bind them to the toggles' calls.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Toggle;
class ToggleGroup;
}  // namespace eng

namespace bw {

class PlayerAttacker;

class AttackStateToggle : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_standartsToggle", &AttackStateToggle::_standartsToggle);
        f.field("_autoAttack1Toggle", &AttackStateToggle::_autoAttack1Toggle);
        f.field("_autoAttack2Toggle", &AttackStateToggle::_autoAttack2Toggle);
        f.field("_playerAttacker", &AttackStateToggle::_playerAttacker);
        f.field("_toggleGroup", &AttackStateToggle::_toggleGroup);
        f.operation("TrySetStandartState", &AttackStateToggle::TrySetStandartState);
        f.operation("TrySetAutoAttack1State", &AttackStateToggle::TrySetAutoAttack1State);
        f.operation("TrySetAutoAttack2State", &AttackStateToggle::TrySetAutoAttack2State);
    }

    void onEnable() override;
    void onDisable() override;
    // Standard, then the first scheme, then the second: the one whose toggle is on wins.
    void onStart() override;

    // Each applies its mode to the hero only while its toggle is on; a missing toggle or
    // attack controller is a null-reference error.
    void TrySetStandartState();
    void TrySetAutoAttack1State();
    void TrySetAutoAttack2State();

private:
    void OnStandartChanged(bool) { TrySetStandartState(); }
    void OnAutoAttack1Changed(bool) { TrySetAutoAttack1State(); }
    void OnAutoAttack2Changed(bool) { TrySetAutoAttack2State(); }
    PlayerAttacker& Attacker() const;

    eng::Ref<eng::Toggle> _standartsToggle;
    eng::Ref<eng::Toggle> _autoAttack1Toggle;
    eng::Ref<eng::Toggle> _autoAttack2Toggle;
    eng::Ref<PlayerAttacker> _playerAttacker;
    eng::Ref<eng::ToggleGroup> _toggleGroup;  // keeps exactly one of the three on
};

}  // namespace bw

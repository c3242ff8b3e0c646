/*
 * Turns toggle changes into mode calls on the hero's attack controller. The change handlers drop
 * the new value and re-read their toggle through the matching TrySet method, so a toggle going off
 * changes nothing and the one going on sets the mode. Listening lasts from onEnable to onDisable;
 * onStart covers the state already set beforehand.
 */
#include "game/ui/attack_state_toggle.h"

#include "engine/ui/toggle.h"
#include "game/core/required.h"
#include "game/player/player_attacker.h"

namespace bw {

BW_REGISTER_COMPONENT(AttackStateToggle);

void AttackStateToggle::onEnable() {
    // A missing toggle is passed over here; onStart reports it through Required.
    if (eng::Toggle* t = _standartsToggle.get()) t->onValueChanged.add(this, &AttackStateToggle::OnStandartChanged);
    if (eng::Toggle* t = _autoAttack1Toggle.get()) t->onValueChanged.add(this, &AttackStateToggle::OnAutoAttack1Changed);
    if (eng::Toggle* t = _autoAttack2Toggle.get()) t->onValueChanged.add(this, &AttackStateToggle::OnAutoAttack2Changed);
}

void AttackStateToggle::onDisable() {
    if (eng::Toggle* t = _standartsToggle.get()) t->onValueChanged.remove(this, &AttackStateToggle::OnStandartChanged);
    if (eng::Toggle* t = _autoAttack1Toggle.get()) t->onValueChanged.remove(this, &AttackStateToggle::OnAutoAttack1Changed);
    if (eng::Toggle* t = _autoAttack2Toggle.get()) t->onValueChanged.remove(this, &AttackStateToggle::OnAutoAttack2Changed);
}

void AttackStateToggle::onStart() {
    TrySetStandartState();
    TrySetAutoAttack1State();
    TrySetAutoAttack2State();
}

void AttackStateToggle::TrySetStandartState() {
    // The controller is looked up only when the toggle is on, so its absence goes unnoticed until
    // then.
    if (Required(*this, _standartsToggle, "_standartsToggle").isOn()) Attacker().SetStandartState();
}

void AttackStateToggle::TrySetAutoAttack1State() {
    if (Required(*this, _autoAttack1Toggle, "_autoAttack1Toggle").isOn()) Attacker().SetAutoAttack1State();
}

void AttackStateToggle::TrySetAutoAttack2State() {
    if (Required(*this, _autoAttack2Toggle, "_autoAttack2Toggle").isOn()) Attacker().SetAutoAttack2State();
}

PlayerAttacker& AttackStateToggle::Attacker() const { return Required(*this, _playerAttacker, "_playerAttacker"); }

}  // namespace bw

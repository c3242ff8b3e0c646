/*
 * While enabled, turns the enemy's Pushed event into a stun, handing the hit position to the stun
 * state before asking for the switch.
 */
#include "game/enemies/stun_transition.h"

#include "engine/core/error.h"
#include "engine/core/world.h"
#include "game/core/required.h"
#include "game/enemies/enemy.h"
#include "game/enemies/stun_state.h"

namespace bw {

BW_REGISTER_COMPONENT(StunTransition);

void StunTransition::onCreate() { _enemy = getComponent<Enemy>(); }

void StunTransition::onEnable() {
    Transition::onEnable();
    Required(*this, _enemy, "_enemy").Pushed.add(this, &StunTransition::OnPushed);
}

void StunTransition::onDisable() {
    if (Enemy* enemy = _enemy.get()) enemy->Pushed.remove(this, &StunTransition::OnPushed);
}

void StunTransition::OnPushed(glm::vec3 position) {
    // Runs inside the hit that pushed the enemy: a template error is reported, not thrown into it.
    if (StunState* stun = _stunState.get()) {
        // Must precede the switch: StunState works out its slide target from this point as it is
        // entered.
        stun->SetAttackPoint(position);
    } else {
        world().reportError(object().path() + " StunTransition.OnPushed",
                            eng::NullReferenceError("null reference: StunTransition on \"" + object().path() +
                                                    "\": _stunState is not set"));
    }
    // Set in both branches, so a missing _stunState loses the hit position but does not hold back
    // the transition.
    NeedTransite = true;
}

}  // namespace bw

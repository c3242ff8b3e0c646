#include "game/enemies/attack_transition.h"

#include "game/core/required.h"
#include "game/enemies/attack_starter.h"

namespace bw {

BW_REGISTER_COMPONENT(AttackTransition);

// While the enemy is being made active its children are not active yet: search them anyway.
void AttackTransition::onCreate() { _attackStarter = getComponentInChildren<AttackStarter>(true); }

void AttackTransition::onEnable() {
    Transition::onEnable();
    Required(*this, _attackStarter, "_attackStarter").TargetReached.add(this, &AttackTransition::OnTargetReached);
}

void AttackTransition::onDisable() {
    // The reach volume may be gone already; its subscriptions went with it.
    if (AttackStarter* starter = _attackStarter.get())
        starter->TargetReached.remove(this, &AttackTransition::OnTargetReached);
}

void AttackTransition::OnTargetReached() { NeedTransite = true; }

}  // namespace bw

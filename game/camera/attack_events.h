#pragma once
// The hero's strikes as the camera rig and the hit feedback hear them.
//
// The attack controller (PlayerAttacker) implements IAttackEvents on the hero's object and raises
// Attacked once per enemy its blade strikes and AttackStarted when a base or rage attack starts.
// Its nested AttackState is this enumeration (`using AttackState = PlayerAttackState;`), so the
// listeners here need only this header, not the controller's class.
#include <cstdint>

#include "engine/event/event.h"
#include "engine/reflect/codec.h"

namespace bw {

enum class PlayerAttackState : std::int32_t {
    None = 0,        // no attack running
    BaseAttack = 1,  // runs at the enemy and strikes
    RageAttack = 2,  // jumps at the enemy and strikes
    SpellThrow = 3,  // a spell throw is being chosen or thrown
    AutoAttack = 4,  // strikes while running under joystick control
};
BW_ENUM_NAMES(PlayerAttackState, "None", "BaseAttack", "RageAttack", "SpellThrow", "AutoAttack")

class IAttackEvents {
public:
    virtual ~IAttackEvents() = 0;
    // The blade struck an enemy; carries the state of the strike.
    eng::Event<PlayerAttackState> Attacked;
    // A base or rage attack started.
    eng::Event<> AttackStarted;
};
inline IAttackEvents::~IAttackEvents() = default;

}  // namespace bw

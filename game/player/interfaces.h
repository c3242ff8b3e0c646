#pragma once
// The damage and health interfaces shared by the hero and the enemies.
//
// Events are public eng::Event members named after the event, on the interface itself, so a
// listener subscribes the same way whether it holds the concrete class or the interface:
//
//     healthable.HealthChanged.add(this, &HealthBar::OnHealthChanged);   // subscribe
//     healthable.HealthChanged.remove(this, &HealthBar::OnHealthChanged); // unsubscribe
//
// The implementing component raises them. Every other event of the game (Player::Died, ...)
// is a public eng::Event member as well.
#include <glm/vec3.hpp>

#include "engine/event/event.h"
#include "game/core/damage_cause.h"

namespace bw {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // damage is the raw damage before the target's own reduction; attackPosition (world space)
    // is where the hit came from. isDie is set to true exactly when this call left the target
    // dead. isPushed asks the target to be pushed back; each target decides what it does with it.
    // cause is what dealt the blow; the target publishes it with the health lost and its death.
    virtual void TryTakeDamage(float damage, glm::vec3 attackPosition, bool& isDie, bool isPushed,
                               DamageCause cause = DamageCause::Unknown) = 0;
};

class IHealthable {
public:
    virtual ~IHealthable() = 0;
    // Current health as a fraction of the maximum (1 = full); not clamped, so a lethal hit can
    // report 0 or less.
    eng::Event<float> HealthChanged;
};
inline IHealthable::~IHealthable() = default;

class IStats {
public:
    virtual ~IStats() = 0;
    // Each carries the stat's new value.
    eng::Event<float> MaxHealthChanged;
    eng::Event<float> DamageChanged;
    eng::Event<float> SpeedChanged;
    eng::Event<float> ResistChanged;
};
inline IStats::~IStats() = default;

}  // namespace bw

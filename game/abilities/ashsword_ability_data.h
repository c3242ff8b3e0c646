#pragma once
// Ashsword: the hero's damage grows by _damagePercent of its value at the pick and his sword shows
// the fire trail from then on.
#include "game/abilities/stat_boost_ability_data.h"

namespace bw {

// After the boost: the sword's fire trail.
void SwitchToFireTrail(Player& player, AbilityLabel ability);

class AshswordAbilityData
    : public StatBoostAbilityData<AbilityLabel::Ashsword, Stats::Damage, "_damagePercent", &SwitchToFireTrail> {
public:
    using AshswordAbility = StatBoostAbility;
    // The percent as a fraction.
    float DamagePercent() const { return Fraction(); }
};

}  // namespace bw

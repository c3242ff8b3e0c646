#pragma once
// Zipsword: the hero's damage grows by _damagePercent of its value at the pick and his sword shows
// the electric trail from then on.
#include "game/abilities/stat_boost_ability_data.h"

namespace bw {

// After the boost: the sword's electric trail.
void SwitchToElectroTrail(Player& player, AbilityLabel ability);

class ZipswordAbilityData
    : public StatBoostAbilityData<AbilityLabel::Zipsword, Stats::Damage, "_damagePercent", &SwitchToElectroTrail> {
public:
    using ZipswordAbility = StatBoostAbility;
    // The percent as a fraction.
    float DamagePercent() const { return Fraction(); }
};

}  // namespace bw

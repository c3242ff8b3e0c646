#pragma once
// DamageBoost: the hero's damage grows by _damagePercent of its value at the pick.
#include "game/abilities/stat_boost_ability_data.h"

namespace bw {

class DamageBoostAbilityData : public StatBoostAbilityData<AbilityLabel::DamageBoost, Stats::Damage, "_damagePercent"> {
public:
    using DamageBoostAbility = StatBoostAbility;
    // The percent as a fraction.
    float DamagePercent() const { return Fraction(); }
};

}  // namespace bw

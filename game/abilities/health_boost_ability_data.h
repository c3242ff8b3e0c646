#pragma once
// HealthBoost: the hero's maximum health grows by _healthPercent of its value at the pick; his
// current health stays, so the bar shows less than full until he is healed.
#include "game/abilities/stat_boost_ability_data.h"

namespace bw {

class HealthBoostAbilityData : public StatBoostAbilityData<AbilityLabel::HealthBoost, Stats::Health, "_healthPercent"> {
public:
    using HealthBoostAbility = StatBoostAbility;
    // The percent as a fraction.
    float HealthPercent() const { return Fraction(); }
};

}  // namespace bw

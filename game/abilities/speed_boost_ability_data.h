#pragma once
// SpeedBoost: the hero's run speed grows by _speedPercent of its value at the pick.
#include "game/abilities/stat_boost_ability_data.h"

namespace bw {

class SpeedBoostAbilityData : public StatBoostAbilityData<AbilityLabel::SpeedBoost, Stats::Speed, "_speedPercent"> {
public:
    using SpeedBoostAbility = StatBoostAbility;
    // The percent as a fraction.
    float SpeedPercent() const { return Fraction(); }
};

}  // namespace bw

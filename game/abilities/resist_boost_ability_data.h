#pragma once
// ResistBoost: the hero's resist grows by _resistPercent of its value at the pick (a resist of 0
// stays 0, but its level rises).
#include "game/abilities/stat_boost_ability_data.h"

namespace bw {

class ResistBoostAbilityData : public StatBoostAbilityData<AbilityLabel::ResistBoost, Stats::Resist, "_resistPercent"> {
public:
    using ResistBoostAbility = StatBoostAbility;
    // The percent as a fraction.
    float ResistPercent() const { return Fraction(); }
};

}  // namespace bw

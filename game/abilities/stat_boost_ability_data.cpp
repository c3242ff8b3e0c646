/*
 * Applies the tuned percent to the kind's stat, then runs its optional extra step.
 */
#include "game/abilities/stat_boost_ability_data.h"

#include "game/abilities/ability_parts.h"

namespace bw {

void StatBoostAbilityBase::ApplyTo(Player& player) {
    // A _percent of 25 is passed as 0.25.
    BoostStat(player, _stat, Fraction(), GetAbilityLabel());
    if (_afterBoost) _afterBoost(player, GetAbilityLabel());
}

float StatBoostAbilityBase::GetPoints() {
    Points = static_cast<float>(_percent);
    return Points;
}

}  // namespace bw

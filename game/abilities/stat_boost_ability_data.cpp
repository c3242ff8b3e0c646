#include "game/abilities/stat_boost_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"

namespace bw {

StatBoostAbilityBase::StatBoostAbility::StatBoostAbility(Player& player, StatBoostAbilityBase& data)
    : _player(&player) {
    BoostStat(player, data._stat, data.Fraction(), data.GetAbilityLabel());
    if (data._afterBoost) data._afterBoost(player, data.GetAbilityLabel());
}

void StatBoostAbilityBase::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<StatBoostAbility>(player, *this);
}

float StatBoostAbilityBase::GetPoints() {
    Points = static_cast<float>(_percent);
    return Points;
}

}  // namespace bw

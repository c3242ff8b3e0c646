#include "game/abilities/speed_boost_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_ASSET(SpeedBoostAbilityData);

SpeedBoostAbilityData::SpeedBoostAbility::SpeedBoostAbility(Player& player, SpeedBoostAbilityData& data) : _player(&player), _data(data) {
    BoostStat(player, Stats::Speed, data.SpeedPercent(), data.GetAbilityLabel());
}

void SpeedBoostAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<SpeedBoostAbility>(player, *this);
}

float SpeedBoostAbilityData::GetPoints() {
    Points = static_cast<float>(_speedPercent);
    return Points;
}

}  // namespace bw

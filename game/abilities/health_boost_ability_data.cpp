#include "game/abilities/health_boost_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_ASSET(HealthBoostAbilityData);

HealthBoostAbilityData::HealthBoostAbility::HealthBoostAbility(Player& player, HealthBoostAbilityData& data) : _player(&player), _data(data) {
    BoostStat(player, Stats::Health, data.HealthPercent(), data.GetAbilityLabel());
}

void HealthBoostAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<HealthBoostAbility>(player, *this);
}

float HealthBoostAbilityData::GetPoints() {
    Points = static_cast<float>(_healthPercent);
    return Points;
}

}  // namespace bw

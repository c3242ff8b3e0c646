#include "game/abilities/damage_boost_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_ASSET(DamageBoostAbilityData);

DamageBoostAbilityData::DamageBoostAbility::DamageBoostAbility(Player& player, DamageBoostAbilityData& data) : _player(&player), _data(data) {
    BoostStat(player, Stats::Damage, data.DamagePercent(), data.GetAbilityLabel());
}

void DamageBoostAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<DamageBoostAbility>(player, *this);
}

float DamageBoostAbilityData::GetPoints() {
    Points = static_cast<float>(_damagePercent);
    return Points;
}

}  // namespace bw

#include "game/abilities/zipsword_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"
#include "game/player/player_sword_hitter.h"

namespace bw {

BW_REGISTER_ASSET(ZipswordAbilityData);

ZipswordAbilityData::ZipswordAbility::ZipswordAbility(Player& player, ZipswordAbilityData& data)
    : _player(&player), _data(data) {
    BoostStat(player, Stats::Damage, data.DamagePercent(), data.GetAbilityLabel());
    RequireSwordHitter(player, data.GetAbilityLabel()).ActivateElectroTrail();
}

void ZipswordAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<ZipswordAbility>(player, *this);
}

float ZipswordAbilityData::GetPoints() {
    Points = static_cast<float>(_damagePercent);
    return Points;
}

}  // namespace bw

#include "game/abilities/ashsword_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"
#include "game/player/player_sword_hitter.h"

namespace bw {

BW_REGISTER_ASSET(AshswordAbilityData);

AshswordAbilityData::AshswordAbility::AshswordAbility(Player& player, AshswordAbilityData& data)
    : _player(&player), _data(data) {
    BoostStat(player, Stats::Damage, data.DamagePercent(), data.GetAbilityLabel());
    RequireSwordHitter(player, data.GetAbilityLabel()).ActivateFireTrail();
}

void AshswordAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<AshswordAbility>(player, *this);
}

float AshswordAbilityData::GetPoints() {
    Points = static_cast<float>(_damagePercent);
    return Points;
}

}  // namespace bw

#include "game/abilities/resist_boost_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_ASSET(ResistBoostAbilityData);

ResistBoostAbilityData::ResistBoostAbility::ResistBoostAbility(Player& player, ResistBoostAbilityData& data) : _player(&player), _data(data) {
    BoostStat(player, Stats::Resist, data.ResistPercent(), data.GetAbilityLabel());
}

void ResistBoostAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<ResistBoostAbility>(player, *this);
}

float ResistBoostAbilityData::GetPoints() {
    Points = static_cast<float>(_resistPercent);
    return Points;
}

}  // namespace bw

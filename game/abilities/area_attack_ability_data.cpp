#include "game/abilities/area_attack_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"

namespace bw {

BW_REGISTER_ASSET(AreaAttackAbilityData);

AreaAttackAbilityData::AreaAttackAbility::AreaAttackAbility(Player& player, AreaAttackAbilityData& data)
    : _player(&player), _data(data) {
    RequireAttacker(player, data.GetAbilityLabel()).ActivateAreaAttack();
}

void AreaAttackAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<AreaAttackAbility>(player, *this);
}

}  // namespace bw

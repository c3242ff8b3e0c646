#include "game/abilities/krit_attack_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"

namespace bw {

BW_REGISTER_ASSET(KritAttackAbilityData);

KritAttackAbilityData::KritAttackAbility::KritAttackAbility(Player& player, KritAttackAbilityData& data)
    : _player(&player), _data(data) {
    RequireAttacker(player, data.GetAbilityLabel()).ActivateCriticalDamage(data.KritChance(), data.DamageMultiplier());
}

void KritAttackAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<KritAttackAbility>(player, *this);
}

float KritAttackAbilityData::GetPoints() {
    Points = static_cast<float>(_kritChance);
    return Points;
}

}  // namespace bw

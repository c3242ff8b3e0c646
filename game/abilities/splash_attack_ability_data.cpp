#include "game/abilities/splash_attack_ability_data.h"

#include "game/abilities/ability_parts.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"

namespace bw {

BW_REGISTER_ASSET(SplashAttackAbilityData);

SplashAttackAbilityData::SplashAttackAbility::SplashAttackAbility(Player& player, SplashAttackAbilityData& data)
    : _player(&player), _data(data) {
    RequireAttacker(player, data.GetAbilityLabel()).ActivateSplachAttack();
}

void SplashAttackAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<SplashAttackAbility>(player, *this);
}

}  // namespace bw

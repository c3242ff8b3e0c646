/*
 * Runs the kind's ApplyTo from the live ability's constructor, so a repeated Activate applies
 * nothing more until Dispose has cleared it.
 */
#include "game/abilities/on_pick_ability_data.h"

#include "game/player/player.h"

namespace bw {

OnPickAbilityData::OnPickAbility::OnPickAbility(Player& player, OnPickAbilityData& data) : _player(&player) {
    data.ApplyTo(player);
}

void OnPickAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<OnPickAbility>(player, *this);
}

}  // namespace bw

/*
 * Turns the hero's blade hits into healing: activation builds one ability object, which subscribes
 * to the hit event and passes each reported damage to a health restore.
 */
#include "game/abilities/vampirism_ability_data.h"

#include "engine/core/world.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"

namespace bw {

BW_REGISTER_ASSET(VampirismAbilityData);

VampirismAbilityData::VampirismAbility::VampirismAbility(Player& player, VampirismAbilityData& data)
    : _player(&player), _data(data) {
    _hitted = AbilitySubscription<float>(PlayerAttacker::Hitted(player.world()), player,
                                         [this](float damage) { OnHitted(damage); });
}

void VampirismAbilityData::VampirismAbility::OnHitted(float damage) {
    // The percent is read at each hit: at 15, a hit reporting 40 heals 0.15 * 40 = 6.
    if (Player* player = _player.get()) player->RestoreHealth(_data.VampirismPercent() * damage);
}

void VampirismAbilityData::Activate(Player& player) {
    // A repeated activation keeps the running ability, so one hit is not healed twice; Dispose
    // clears the way for a new one.
    if (_ability) return;
    _ability = std::make_unique<VampirismAbility>(player, *this);
}

float VampirismAbilityData::GetPoints() {
    Points = static_cast<float>(_vampirismPercent);
    return Points;
}

}  // namespace bw

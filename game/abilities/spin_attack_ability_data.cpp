/*
 * Turns a run of kill events into spin attack charges: the constructor subscribes, OnEnemyKilled
 * counts, and the attacker is told when the count is full.
 */
#include "game/abilities/spin_attack_ability_data.h"

#include "engine/core/world.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_sword.h"

namespace bw {

BW_REGISTER_ASSET(SpinAttackAbilityData);

SpinAttackAbilityData::SpinAttackAbility::SpinAttackAbility(Player& player, SpinAttackAbilityData& data)
    : _player(&player), _data(data) {
    // The result is dropped: the call checks for the attacker at the pick instead of first at a
    // charge.
    RequireAttacker(player, data.GetAbilityLabel());
    _enemyKilled = AbilitySubscription<>(PlayerSword::EnemyKilled(player.world()), player, [this] { OnEnemyKilled(); });
}

void SpinAttackAbilityData::SpinAttackAbility::OnEnemyKilled() {
    Player* player = _player.get();
    if (!player) return;
    // With a CountToCharge of 3, kills 1 and 2 return here; the third resets the counter and
    // charges.
    if (++_counter < _data.CountToCharge()) return;
    _counter = 0;
    RequireAttacker(*player, _data.GetAbilityLabel()).ActivateSpinAttack();
}

void SpinAttackAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<SpinAttackAbility>(player, *this);
}

}  // namespace bw

/*
 * Heals the hero by a share of his maximum health each time the tick interval has passed. Activate
 * builds the live ability, whose constructor caches the maximum and subscribes to its changes, and
 * Update heals from that cached value.
 */
#include "game/abilities/regeneration_ability_data.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_ASSET(RegenerationAbilityData);

// The last use is set one interval back so that the first Update already heals: at time 10 with an
// interval of 2 it starts as 8.
RegenerationAbilityData::RegenerationAbility::RegenerationAbility(Player& player, RegenerationAbilityData& data)
    : _player(&player),
      _data(data),
      _cooldown(data.TickInterval()),
      _lastUseTime(player.world().time().time() - static_cast<double>(data.TickInterval())) {
    // The health stat's value is preferred; the hero's own maximum serves when he has no such
    // stat.
    Stat* health = player.GetStatByLabel(Stats::Health);
    _maxHealth = health ? health->Value() : player.MaxHealth();
    _maxHealthChanged = AbilitySubscription<float>(player.MaxHealthChanged, player,
                                                   [this](float maxHealth) { OnMaxHealthChanged(maxHealth); });
}

void RegenerationAbilityData::RegenerationAbility::Update() {
    Player* player = _player.get();
    if (!player) return;
    const double now = player->world().time().time();
    if (now - _lastUseTime < static_cast<double>(_cooldown)) return;
    // A maximum of 200 at 5 percent restores 10.
    player->RestoreHealth(_maxHealth * _data.HealthPercent());
    // The next wait runs from the actual heal, so a late frame delays the later heals too.
    _lastUseTime = now;
}

void RegenerationAbilityData::RegenerationAbility::OnMaxHealthChanged(float maxHealth) { _maxHealth = maxHealth; }

void RegenerationAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<RegenerationAbility>(player, *this);
}

// Scores the whole percent, not the fraction that HealthPercent returns.
float RegenerationAbilityData::GetPoints() {
    Points = static_cast<float>(_healthPercent);
    return Points;
}

}  // namespace bw

#include "game/abilities/spike_armor_ability_data.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/abilities/ability_parts.h"
#include "game/player/enemy_detector.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_ASSET(SpikeArmorAbilityData);

SpikeArmorAbilityData::SpikeArmorAbility::SpikeArmorAbility(Player& player,
                                                            const eng::AssetRef<SpellProjectileData>& data)
    : _player(&player),
      _detector(&RequireEnemyDetector(player, AbilityLabel::SpikeArmor)),
      _spell(std::make_unique<Spell>(player.world(), data, DamageCause::Ability)) {}

void SpikeArmorAbilityData::SpikeArmorAbility::Update() {
    Player* player = _player.get();
    EnemyDetector* detector = _detector.get();
    if (!player || !detector) return;
    Enemy* enemy = nullptr;
    if (!detector->TryGetEnemy(enemy) || !_spell->CanUse()) return;
    _spell->Use(&player->transform(), player->transform().position(), enemy, _spell->IsNonTarget(), true,
                glm::vec3(0.f));
}

void SpikeArmorAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<SpikeArmorAbility>(player, _spikeArmorData);
}

float SpikeArmorAbilityData::GetPoints() {
    Points = _spikeArmorData ? static_cast<float>(_spikeArmorData->ProjectileDamage()) : 0.f;
    return Points;
}

}  // namespace bw

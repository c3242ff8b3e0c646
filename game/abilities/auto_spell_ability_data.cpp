/*
 * Casts a spell by itself at the enemy the hero's detector reports. Activate builds the live
 * ability, which owns its spell, and each Update then needs both an enemy and a ready spell before
 * it casts.
 */
#include "game/abilities/auto_spell_ability_data.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/abilities/ability_parts.h"
#include "game/player/enemy_detector.h"
#include "game/player/player.h"

namespace bw {

AutoSpellAbilityData::AutoSpellAbility::AutoSpellAbility(Player& player, const eng::AssetRef<SpellProjectileData>& data,
                                                         AbilityLabel ability, Launch launch)
    : _player(&player),
      _detector(&RequireEnemyDetector(player, ability)),
      _spell(std::make_unique<Spell>(player.world(), data, DamageCause::Ability)),
      _launch(launch) {}

void AutoSpellAbilityData::AutoSpellAbility::Update() {
    Player* player = _player.get();
    EnemyDetector* detector = _detector.get();
    if (!player || !detector) return;
    Enemy* enemy = nullptr;
    if (!detector->TryGetEnemy(enemy) || !_spell->CanUse()) return;
    const bool onHero = _launch == Launch::OnHero;
    // OnHero hands over the hero's transform so the projectiles ride on him; FromHero passes null
    // and leaves only his position as the starting point.
    _spell->Use(onHero ? &player->transform() : nullptr, player->transform().position(), enemy, _spell->IsNonTarget(),
                onHero, glm::vec3(0.f));
}

void AutoSpellAbilityData::Activate(Player& player) {
    // A repeated call keeps the live ability and its spell, so the running cooldown is not
    // restarted.
    if (_ability) return;
    _ability = std::make_unique<AutoSpellAbility>(player, _projectileData, _kind, _launch);
}

}  // namespace bw

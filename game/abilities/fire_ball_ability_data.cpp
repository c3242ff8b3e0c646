#include "game/abilities/fire_ball_ability_data.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/abilities/ability_parts.h"
#include "game/player/enemy_detector.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_ASSET(FireBallAbilityData);

FireBallAbilityData::FireBallAbility::FireBallAbility(Player& player, const eng::AssetRef<SpellProjectileData>& data)
    : _player(&player),
      _detector(&RequireEnemyDetector(player, AbilityLabel::FireBall)),
      _spell(std::make_unique<Spell>(player.world(), data, DamageCause::Ability)) {}

void FireBallAbilityData::FireBallAbility::Update() {
    Player* player = _player.get();
    EnemyDetector* detector = _detector.get();
    if (!player || !detector) return;
    Enemy* enemy = nullptr;
    if (!detector->TryGetEnemy(enemy) || !_spell->CanUse()) return;
    _spell->Use(nullptr, player->transform().position(), enemy, _spell->IsNonTarget(), false, glm::vec3(0.f));
}

void FireBallAbilityData::Activate(Player& player) {
    if (_ability) return;
    _ability = std::make_unique<FireBallAbility>(player, _fireBallData);
}

}  // namespace bw

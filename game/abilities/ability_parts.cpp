/*
 * Gives live abilities the hero's parts as references, or throws an error naming the ability, the
 * part and the hero's path. Each lookup ends in a return or in Missing, so callers need no null
 * checks of their own.
 */
#include "game/abilities/ability_parts.h"

#include <string>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "game/player/enemy_detector.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_sword_hitter.h"
#include "game/spells/spell_holder.h"

namespace bw {

namespace {

// Being [[noreturn]], it can end a function that returns a reference.
[[noreturn]] void Missing(const Player& player, AbilityLabel ability, const char* part) {
    throw eng::NullReferenceError("null reference: the ability " + std::string(AbilityLabelName(ability)) +
                                  " needs the hero's " + part + " (hero \"" + player.object().path() + "\")");
}

}  // namespace

PlayerAttacker& RequireAttacker(Player& player, AbilityLabel ability) {
    if (PlayerAttacker* attacker = player.GetPlayerAttacker().get()) return *attacker;
    Missing(player, ability, "PlayerAttacker");
}

PlayerSwordHitter& RequireSwordHitter(Player& player, AbilityLabel ability) {
    // Goes through RequireAttacker, so a hero without an attacker is reported as lacking that, not
    // the sword hitter.
    if (PlayerSwordHitter* hitter = RequireAttacker(player, ability).SwordHitter()) return *hitter;
    Missing(player, ability, "PlayerSwordHitter (the attack controller's _swordHiter)");
}

EnemyDetector& RequireEnemyDetector(Player& player, AbilityLabel ability) {
    EnemyDetector* detector = nullptr;
    // Success needs both a true result and a non-null pointer.
    if (player.TryGetEnemyDetector(detector) && detector) return *detector;
    Missing(player, ability, "EnemyDetector");
}

SpellHolder& RequireSpellHolder(Player& player, AbilityLabel ability) {
    SpellHolder* holder = nullptr;
    if (player.TryGetSpellsHolder(holder) && holder) return *holder;
    Missing(player, ability, "SpellHolder");
}

void BoostStat(Player& player, Stats label, float fraction, AbilityLabel ability) {
    Stat* stat = player.GetStatByLabel(label);
    if (!stat) Missing(player, ability, (StatName(label) + " stat").c_str());
    // The share is taken from the current value, so boosts compound: at 100 a fraction of 0.2 adds
    // 20, and the next adds 24.
    stat->Increase(stat->Value() * fraction);
}

}  // namespace bw

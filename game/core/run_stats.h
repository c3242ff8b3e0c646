#pragma once
// What one run of a scene did, for the run report: the hero's health and deaths, how many enemies
// there were, were killed and are still alive, the damage dealt to each side and the hits the
// hero took by weapon. Reset whenever a scene loads.
//
// Nothing in the game reports to it: it finds the hero (the first Player), every Enemy and every
// enemy sword by itself, in the loaded scene and among later clones (it looks at the start of
// every frame and of every physics step, so a clone is followed before it can be hit), and
// follows them through their events.
//
// - Damage is health lost: a hit on a dead enemy, which changes nothing, deals nothing; an
//   overkill counts whole (a 20 blow on a 5 health enemy is 20).
// - A death of the hero is a Died raised while he was alive; the hero has no dead flag and raises
//   Died again for every hit on his body, which are not new deaths. Healed above 0 he can die again.
// - An enemy sword raises TargetHited right after its blow lands; a hit on the hero that no sword
//   claims at once came from an arrow, the only other weapon that hurts him.
// - The hero's attacks are those his attack controller (on his object) begins, by kind; his
//   spells are the orbs his SpellHolder gains from pick-ups and his SpellThrower lets go, by kind:
//   the SpellData's label, or its content path when the label is empty.
// - A kill's cause is the DamageCause (game/core/damage_cause.h) in force when the enemy died:
//   the hero's blade, area strike and spells set it around their blows. A clone killed before
//   it was followed counts as killed, by no cause.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/module.h"
#include "engine/core/ref.h"
#include "game/camera/attack_events.h"
#include "game/core/damage_cause.h"

namespace eng {
class Component;
class Scene;
}  // namespace eng

namespace bw {

class Enemy;
class EnemySwordHitter;
class Player;
class PlayerAttacker;
class SpellData;
class SpellHolder;
class SpellThrower;

class RunStats : public eng::Module {
public:
    void onSceneLoading(eng::Scene& scene) override;
    void onSceneLoaded(eng::Scene& scene) override;
    void preUpdate() override;
    void fixedStep(float dt) override;

    // Follows the hero, enemies and swords not followed yet. The module does this itself at the
    // start of every frame and physics step; call it to count a clone made within a step at once.
    void Refresh();

    bool HasHero() const;
    // The hero's current and maximum health (the last known, once he is gone).
    float HeroHealth() const;
    float HeroMaxHealth() const;
    // Where the hero stands (the last known place, once he is gone).
    glm::vec3 HeroPosition() const;
    int HeroDeaths() const { return _heroDeaths; }

    // Every enemy of the loaded scene and every enemy cloned since.
    int EnemiesSpawned() const { return static_cast<int>(_enemies.size()); }
    int EnemiesKilled() const { return _enemiesKilled; }
    // Spawned, not dead and not destroyed.
    int EnemiesAlive() const;

    float DamageToHero() const { return _damageToHero; }
    float DamageToEnemies() const { return _damageToEnemies; }
    int SwordHitsOnHero() const { return _swordHits; }
    int ArrowHitsOnHero() const { return _arrowHits + (_unclaimedHit ? 1 : 0); }

    // Attacks the hero began of that kind (None: 0).
    int AttacksBegun(PlayerAttackState kind) const { return _attacks[static_cast<size_t>(kind)]; }
    // Orbs picked up and thrown, by kind name (SpellKindName).
    const std::map<std::string, int>& SpellsPicked() const { return _spellsPicked; }
    const std::map<std::string, int>& SpellsThrown() const { return _spellsThrown; }
    // Enemies killed by a blow of that cause.
    int KillsBy(DamageCause cause) const { return _kills[static_cast<size_t>(cause)]; }

    // The label, else the content path, else "unknown" (an orb without data).
    static std::string SpellKindName(const SpellData* kind);

private:
    struct TrackedEnemy {
        eng::Ref<Enemy> enemy;
        float lastHealth = 0.f;
        bool died = false;
    };

    void Reset();
    void Scan(eng::Scene& scene);
    void Follow(eng::Component& component);
    void FollowHero(Player& hero);
    void FollowEnemy(Enemy& enemy);
    void FollowSword(EnemySwordHitter& sword);
    // His attack controller, inventory and thrower, on his own object.
    void FollowHeroParts();
    void FollowAttacker(PlayerAttacker& attacker);
    void FollowHolder(SpellHolder& holder);
    void FollowThrower(SpellThrower& thrower);
    void OnHeroHealthChanged();
    void OnHeroDied();
    void OnSwordHit();
    void OnEnemyHealthChanged(size_t index);
    void OnEnemyDied(size_t index);
    // A hit that no sword claimed was an arrow.
    void SettleHit();

    // Handlers made for an earlier scene check this before they touch anything.
    std::uint64_t _generation = 0;
    std::unordered_set<std::uint64_t> _followed;  // component handles
    std::uint64_t _scannedRegistrations = ~std::uint64_t{0};  // the scene's count at the last scan

    eng::Ref<Player> _hero;
    float _heroHealth = 0.f;  // last known
    float _heroMaxHealth = 0.f;
    glm::vec3 _heroPosition{0.f};
    bool _heroAlive = false;
    int _heroDeaths = 0;

    std::vector<TrackedEnemy> _enemies;
    int _enemiesKilled = 0;

    float _damageToHero = 0.f;
    float _damageToEnemies = 0.f;
    int _swordHits = 0;
    int _arrowHits = 0;
    bool _unclaimedHit = false;

    std::array<int, 5> _attacks{};  // by PlayerAttackState
    std::map<std::string, int> _spellsPicked, _spellsThrown;
    std::array<int, 8> _kills{};  // by DamageCause
};

}  // namespace bw

#pragma once
// What one run of a scene did, for the run report: the hero's health and deaths, how many enemies
// there were, were killed and are still alive, the damage dealt to each side, the hits the hero
// took by weapon and the kills by cause. Reset whenever a scene loads.
//
// It reads the world's record of facts (game/core/game_facts.h) as they are published:
// - Enemies are those that came into play (Spawned) since the scene loaded; one is alive until
//   its Died or its Removed (destroyed or unloaded while alive).
// - Damage is health lost, as the victims publish it: a hit on a dead enemy, which changes
//   nothing, deals nothing; an overkill counts whole (a 20 blow on a 5 health enemy is 20).
// - A hit on the hero is his Damaged fact, told apart by its cause (EnemySword, Arrow).
// - A death of the hero is his Died fact: once per fall, not once per blow on the body. Healed
//   above 0 he can die again.
// - A kill's cause is the one its Died fact carries: the blow that killed.
// - The hero is the first one Spawned since the scene loaded (another takes his place only once
//   he is gone). His attacks are those his attack controller (on his object) begins, by kind; his
//   spells are the orbs his SpellHolder gains from pick-ups and his SpellThrower lets go, by kind:
//   the SpellData's label, or its content path when the label is empty.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/module.h"
#include "engine/core/ref.h"
#include "game/camera/attack_events.h"
#include "game/core/damage_cause.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace bw {

struct GameFact;
class Player;
class PlayerAttacker;
class SpellData;
class SpellHolder;
class SpellThrower;

class RunStats : public eng::Module {
public:
    void onSceneLoading(eng::Scene& scene) override;
    void preUpdate() override;
    void fixedStep(float dt) override;

    // Follows the hero's attack controller, inventory and thrower once they are on his object,
    // and notes where he stands. The module does this itself at the start of every frame and
    // physics step.
    void Refresh();

    // A hero came into play in this scene.
    bool HasHero() const { return _hasHero; }
    // The hero's current and maximum health (the last known, once he is gone).
    float HeroHealth() const;
    float HeroMaxHealth() const;
    // Where the hero stands (the last known place, once he is gone).
    glm::vec3 HeroPosition() const;
    int HeroDeaths() const { return _heroDeaths; }

    // Every enemy that came into play since the scene loaded.
    int EnemiesSpawned() const { return _enemiesSpawned; }
    int EnemiesKilled() const { return _enemiesKilled; }
    // Spawned, not dead and not removed.
    int EnemiesAlive() const { return static_cast<int>(_enemiesInPlay.size()); }

    float DamageToHero() const { return _damageToHero; }
    float DamageToEnemies() const { return _damageToEnemies; }
    int SwordHitsOnHero() const { return HitsOnHeroBy(DamageCause::EnemySword); }
    int ArrowHitsOnHero() const { return HitsOnHeroBy(DamageCause::Arrow); }
    // Blows of that cause that landed on the hero.
    int HitsOnHeroBy(DamageCause cause) const { return _hitsOnHero[static_cast<size_t>(cause)]; }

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
    void Reset();
    void Listen();
    void OnFact(const GameFact& fact);
    void OnHeroFact(const GameFact& fact);
    void OnEnemyFact(const GameFact& fact);
    void NoteHero();
    // His attack controller, inventory and thrower, on his own object.
    void FollowHeroParts();
    void FollowAttacker(PlayerAttacker& attacker);
    void FollowHolder(SpellHolder& holder);
    void FollowThrower(SpellThrower& thrower);

    bool _listening = false;

    bool _hasHero = false;
    eng::Ref<Player> _hero;
    eng::HandleId _heroSubject;  // his object
    float _heroHealth = 0.f;  // last known
    float _heroMaxHealth = 0.f;
    glm::vec3 _heroPosition{0.f};
    int _heroDeaths = 0;
    eng::Ref<PlayerAttacker> _attacker;
    eng::Ref<SpellHolder> _holder;
    eng::Ref<SpellThrower> _thrower;

    int _enemiesSpawned = 0;
    int _enemiesKilled = 0;
    std::unordered_set<std::uint64_t> _enemiesInPlay;  // their objects' handles

    float _damageToHero = 0.f;
    float _damageToEnemies = 0.f;
    std::array<int, kDamageCauseCount> _hitsOnHero{};  // by DamageCause

    std::array<int, 5> _attacks{};  // by PlayerAttackState
    std::map<std::string, int> _spellsPicked, _spellsThrown;
    std::array<int, kDamageCauseCount> _kills{};  // by DamageCause
};

}  // namespace bw

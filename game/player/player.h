#pragma once
// The hero's root component: its four stats, its current and maximum health, and the events
// through which movement, attack, the health bar, the game flow and the enemies follow them.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/asset.h"
#include "game/player/interfaces.h"
#include "game/player/stats.h"

namespace bw {

class PlayerAttacker;
class EnemyDetector;
class SpellHolder;

class Player : public eng::Component, public IDamageable, public IStats, public IHealthable {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_statsBundleData", &Player::_statsBundleData);
        f.field("_playerAttacker", &Player::_playerAttacker);
    }

    // Looks the attack controller up on this object unless the scene set one, then makes one Stat
    // per label in Stats order.
    // A missing bundle or a bundle without a record for a label is an error here.
    void onCreate() override;
    // Subscribes the hero's own reactions first, then the stat relay of every stat. The first
    // enable in a scene brings the hero into play: the Spawned fact.
    void onEnable() override;
    void onDisable() override;
    // A hero destroyed or unloaded while alive publishes Removed; a fallen one does not.
    void onDestroy() override;
    // Sets resist and health from the stats and announces every stat once. HealthChanged(1)
    // comes twice: once here, once from the reaction to MaxHealthChanged.
    void onStart() override;

    // Resist reduces the hit; at or below 0 health Died is raised, again for every such hit
    // (there is no dead flag). isPushed is ignored: the hero is never pushed. Every blow publishes
    // Damaged with the health it took (0 under full resist); the blow that takes him from above 0
    // to 0 or below publishes Died, once per fall: the blows on his body that follow are no deaths.
    void TryTakeDamage(float damage, glm::vec3 attackPosition, bool& isDie, bool isPushed,
                       DamageCause cause = DamageCause::Unknown) override;
    // Heals up to the maximum (a negative amount wounds) and logs the requested amount.
    void RestoreHealth(float amount);
    void RestoreFullHealth();
    // Adds the label's ValuePerLevel; the stat's event is raised twice (relay, then here).
    void UpgradeStat(Stats label);
    // nullptr when the hero has no stat of that label (its creation failed).
    Stat* GetStatByLabel(Stats label) const;
    // Missing when the hero has no attack controller; `->` on a missing one throws.
    eng::Ref<PlayerAttacker> GetPlayerAttacker() const { return _playerAttacker; }
    bool TryGetEnemyDetector(EnemyDetector*& detector);
    bool TryGetSpellsHolder(SpellHolder*& holder);

    // Read-only views for reports and debugging; listeners follow the events instead.
    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _health; }
    // Fell to a blow: his health is spent (before his start-up he has none yet, and stands).
    bool HasFallen() const { return _health > 0.f && _currentHealth <= 0.f; }

    // The attack position of the killing hit.
    eng::Event<glm::vec3> Died;
    // MaxHealthChanged, DamageChanged, SpeedChanged, ResistChanged come from IStats,
    // HealthChanged from IHealthable.

private:
    void OnMaxHealthChanged(float value);
    void OnResistChanged(float value);
    void OnStatIncreased(Stats label);
    void RaiseStatChanged(Stats label, float value);
    Stat& RequireStat(Stats label) const;

    eng::AssetRef<StatsBundleData> _statsBundleData;
    eng::Ref<PlayerAttacker> _playerAttacker;  // set per scene, else looked up at creation
    std::vector<std::unique_ptr<Stat>> _stats;  // stable addresses: listeners hold Stat*
    float _resist = 0.f;         // percent
    float _currentHealth = 0.f;  // health points
    float _health = 0.f;         // maximum health points
    bool _spawned = false;       // his Spawned fact is published
};

}  // namespace bw

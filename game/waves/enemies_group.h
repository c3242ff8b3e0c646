#pragma once
// A group of enemies placed hidden under it in the scene: shown and started together one second
// after StartSpawn (the emergence effect plays at once), then counted until all have died.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/render/particle_system.h"
#include "engine/sequence/sequence.h"

namespace eng {
class ContentCheck;
}

namespace bw {

class Enemy;
class Player;

class EnemiesGroup : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_emergenceEffect", &EnemiesGroup::_emergenceEffect);
        f.field("_isEnemiesActiveAtStart", &EnemiesGroup::_isEnemiesActiveAtStart);
        f.operation("StartSpawn", &EnemiesGroup::StartSpawn);
        f.operation("ActivateEnemys", &EnemiesGroup::ActivateEnemys);
        f.check(&EnemiesGroup::CheckContent);
    }

    static constexpr float kSpawnDelay = 1.f;  // seconds from StartSpawn to the enemies showing

    // Takes the hero and collects the enemies on this object and below, inactive ones included,
    // in hierarchy order.
    void Init(Player* target);
    // Plays the emergence effect and shows the enemies kSpawnDelay later; a spawn still pending
    // is dropped first, so two calls within the delay show the group once.
    virtual void StartSpawn();
    // Starts every enemy's behaviour; an enemy not shown yet starts once it is.
    void ActivateEnemys();

    int EnemyCount() const { return static_cast<int>(_enemies.size()); }
    int DiedEnemyCount() const { return _diedEnemyCount; }
    bool IsSpawned() const { return _isSpawned; }

    // Errors: no enemies under the group (its stage would never end); enemies that wait for an
    // activation no wave ever gives.
    void CheckContent(eng::ContentCheck& check) const;

    void onEnable() override;
    void onDisable() override;

    eng::Event<> AllEnemiesDied;

protected:
    // Shows every enemy at once, hands it the hero, pops it in and, when the group says so,
    // starts its behaviour. Each enemy is counted once however often the group is spawned.
    void Spawn();

private:
    eng::Sequence WaitSpawnEnemies();
    void OnEnemyDied();
    void SubscribeToEnemies();
    void UnsubscribeFromEnemies();

    std::vector<eng::Ref<Enemy>> _enemies;
    eng::Ref<eng::ParticleSystem> _emergenceEffect;
    bool _isEnemiesActiveAtStart = true;
    int _diedEnemyCount = 0;
    bool _isAllDied = false;
    eng::Ref<Player> _target;
    eng::SequenceHandle _waitSpawnEnemies;
    bool _isSpawned = false;  // Died is followed from the first spawn on
};

}  // namespace bw

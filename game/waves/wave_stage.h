#pragma once
// One stage of a wave: the enemy groups under it, spawned together, destroyed once every group
// has lost all its enemies.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"

namespace eng {
class ContentCheck;
}

namespace bw {

class EnemiesGroup;
class Player;

class WaveStage : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_activatingDelay", &WaveStage::_activatingDelay, eng::atLeast(0));  // seconds
        f.check(&WaveStage::CheckContent);
    }

    // Collects the groups (every kind, inactive ones too) in hierarchy order and hands each the
    // hero.
    void Init(Player* target);
    // Starts every group's spawn, in order.
    void Generete();
    // Starts every group's enemies, in order.
    void ActivateGroups();

    // How long after the stage before it was generated this one comes at the latest.
    float ActivatingDelay() const { return _activatingDelay; }
    int GroupCount() const { return static_cast<int>(_enemiesGroups.size()); }

    // Error: a stage without groups would never end.
    void CheckContent(eng::ContentCheck& check) const;

    void onEnable() override;
    void onDisable() override;

    eng::Event<WaveStage*> StageDestroyed;

private:
    void OnAllEnemiesDied();
    void SubscribeToGroups();
    void UnsubscribeFromGroups();

    std::vector<eng::Ref<EnemiesGroup>> _enemiesGroups;
    float _activatingDelay = 10.f;  // seconds of scaled time
    int _destroyedGroupdCount = 0;
    bool _isAllGroupDestroyed = false;
    bool _isInited = false;
};

}  // namespace bw

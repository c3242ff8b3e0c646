#pragma once
// One wave of a level: its WaveStage children, generated one after another, each by a timer or
// when the stage before it has been destroyed. Destroyed once every stage is.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"

namespace eng {
class ContentCheck;
}

namespace bw {

class Player;
class Timer;
class WaveStage;

class EnemiesWave : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_timer", &EnemiesWave::_timer);
        f.check(&EnemiesWave::CheckContent);
    }

    // Collects the stages (inactive ones too) in hierarchy order and hands each the hero. A wave
    // without a timer is a configuration error (eng::NullReferenceError).
    void Init(Player* target);
    // Shows the wave and generates its first stage.
    void StartGenerating();
    // Starts the first stage's enemies and the timer towards the second stage.
    void ActivateEnemyFirstStage();

    int StageCount() const { return static_cast<int>(_wavesStages.size()); }
    int CurrentStageIndex() const { return _currentStageIndex; }
    bool IsDestroyed() const { return _isAllStageDestroyed; }

    // Errors: no stages (the wave would never end), no timer. Warning: a timer another wave
    // also uses (both would advance when it runs out).
    void CheckContent(eng::ContentCheck& check) const;

    void onEnable() override;
    void onDisable() override;

    eng::Event<> WaveDestroyed;

private:
    void GenereteStage();
    void TryStartTimer();
    void OnTimeCounted();
    void OnStageDestroyed(WaveStage* waveStage);
    void SubscribeToStages();
    void UnsubscribeFromStages();

    std::vector<eng::Ref<WaveStage>> _wavesStages;
    eng::Ref<Timer> _timer;
    int _destroyedStageCount = 0;
    int _currentStageIndex = 0;
    bool _isAllStageDestroyed = false;
    bool _isInited = false;
};

}  // namespace bw

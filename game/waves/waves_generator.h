#pragma once
// The level's fixed sequence of waves: the EnemiesWave children under it, collected once by Init
// in hierarchy order, generated one at a time on request and activated after each ability pick.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"

namespace eng {
class ContentCheck;
}

namespace bw {

class EnemiesWave;
class Player;

class WavesGenerator : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_target", &WavesGenerator::_target);
        f.operation("Init", &WavesGenerator::Init);
        f.operation("TryGenereteNextWave", &WavesGenerator::TryGenereteNextWave);
        f.operation("ActivateCurrentWaves", &WavesGenerator::ActivateCurrentWaves);
        f.check(&WavesGenerator::CheckContent);
    }

    // Collects the active EnemiesWave components on this object and below, in hierarchy order,
    // and hands each the hero. Once, at the creation of the first-wave state.
    void Init();
    // Generates the next wave (NextWaveStarted, then its first stage spawns), or raises Ended.
    void TryGenereteNextWave();
    // Activates the first stage of the current wave (if any), then raises WaveActivated.
    void ActivateCurrentWaves();

    // Once the last wave has been generated (true from the start without waves).
    bool IsLastWave() const { return _waveIndex >= WaveCount(); }
    int WaveCount() const { return static_cast<int>(_enemiesWaves.size()); }
    // Waves generated so far; also the index of the next one.
    int WaveIndex() const { return _waveIndex; }

    eng::Event<int> NextWaveStarted;  // index from 0 of the generated wave
    eng::Event<> WaveActivated;
    eng::Event<int> WaveDestroyed;    // the number of waves generated when the current one fell
    eng::Event<> Ended;               // a next wave was asked for and none is left

private:
    friend struct WavesGeneratorTestAccess;  // lets tests stand in for a generated sequence

    // Follows the current wave only while enabled.
    void onEnable() override;
    void onDisable() override;
    void OnWaveDestroyed();
    void FollowCurrentWave();
    void StopFollowingCurrentWave();
    // Warning: no active wave under the generator (the level would finish at once).
    void CheckContent(eng::ContentCheck& check) const;

    eng::Ref<Player> _target;
    std::vector<eng::Ref<EnemiesWave>> _enemiesWaves;
    int _waveIndex = 0;
    eng::Ref<EnemiesWave> _currentWave;
};

}  // namespace bw

/*
 * Steps through the waves collected by Init, one per request, announcing each start and fall both
 * as an event and as a published fact. _waveIndex counts the waves generated, so the current wave
 * sits one place before it. The generator listens to the current wave alone, and only while
 * enabled. Init must run before the first request, since an empty list raises Ended straight away.
 */
#include "game/waves/waves_generator.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "game/core/game_facts.h"
#include "game/core/required.h"
#include "game/player/player.h"
#include "game/waves/enemies_wave.h"

namespace bw {

BW_REGISTER_COMPONENT(WavesGenerator);

namespace {

void PublishWaveFact(eng::World& world, FactKind kind, int index, int count) {
    GameFact fact;
    fact.kind = kind;
    fact.index = index;
    fact.count = count;
    FactsOf(world).Publish(fact);
}

}  // namespace

void WavesGenerator::Init() {
    // Depth first, a parent before its children, siblings in order; inactive waves are left out.
    _enemiesWaves.clear();
    for (EnemiesWave* wave : object().getComponentsInChildren<EnemiesWave>(false)) _enemiesWaves.emplace_back(wave);
    for (auto& wave : _enemiesWaves) wave->Init(_target.get());
}


void WavesGenerator::TryGenereteNextWave() {
    // With 3 waves, the requests at index 0, 1 and 2 generate a wave and the next one raises
    // Ended, as does any after it.
    if (_waveIndex >= WaveCount()) {
        Ended.raise();
        return;
    }
    // Raised before the wave starts generating and before the index grows, so listeners get 0 for
    // the first wave.
    NextWaveStarted.raise(_waveIndex);
    PublishWaveFact(world(), FactKind::WaveStarted, _waveIndex, WaveCount());

    // One wave followed at a time: the current one.
    StopFollowingCurrentWave();
    _currentWave = _enemiesWaves[static_cast<size_t>(_waveIndex)];
    Required(*this, _currentWave, "_enemiesWaves").StartGenerating();
    FollowCurrentWave();
    _waveIndex += 1;
}

void WavesGenerator::ActivateCurrentWaves() {
    // Before any wave has been generated there is none to activate, but WaveActivated is still
    // raised.
    if (EnemiesWave* wave = _currentWave.get()) wave->ActivateEnemyFirstStage();
    WaveActivated.raise();
}

void WavesGenerator::OnWaveDestroyed() {
    StopFollowingCurrentWave();
    // The fact carries the index of the fallen wave and the event the count of waves generated:
    // when the first wave falls they are 0 and 1.
    PublishWaveFact(world(), FactKind::WaveDestroyed, _waveIndex - 1, WaveCount());
    WaveDestroyed.raise(_waveIndex);
}

void WavesGenerator::onEnable() { FollowCurrentWave(); }

void WavesGenerator::onDisable() { StopFollowingCurrentWave(); }

void WavesGenerator::FollowCurrentWave() {
    EnemiesWave* wave = _currentWave.get();
    // A wave generated while this component is disabled is not followed yet; onEnable comes back
    // here to subscribe. One already destroyed has nothing more to report.
    if (!wave || wave->IsDestroyed() || !isActiveAndEnabled()) return;
    // Removed first so that repeated calls leave one subscription and one WaveDestroyed per fall.
    wave->WaveDestroyed.remove(this, &WavesGenerator::OnWaveDestroyed);
    wave->WaveDestroyed.add(this, &WavesGenerator::OnWaveDestroyed);
}

void WavesGenerator::StopFollowingCurrentWave() {
    if (EnemiesWave* wave = _currentWave.get()) wave->WaveDestroyed.remove(this, &WavesGenerator::OnWaveDestroyed);
}

void WavesGenerator::CheckContent(eng::ContentCheck& check) const {
    // Placed switched off, it runs no level (the tutorial's lessons replace the waves).
    if (!enabled()) return;
    if (object().getComponentsInChildren<EnemiesWave>(false).empty())
        check.warning("no active wave under the wave generator: the level would finish at once");
}

}  // namespace bw

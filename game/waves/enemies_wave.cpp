/*
 * Steps through a wave's stages with one index, moved on either by the timer or by the destruction
 * of the current stage. Both paths raise the index, generate that stage and restart the timer
 * towards the one after it. Destroyed stages are counted apart from the index, so they may fall in
 * any order, and WaveDestroyed is raised once the count reaches the number of stages. Init has to
 * run first, as it fills the stage list and hooks up the timer.
 */
#include "game/waves/enemies_wave.h"

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"
#include "game/core/required.h"
#include "game/enemies/timer.h"
#include "game/waves/wave_layout.h"
#include "game/waves/wave_stage.h"
#include "game/waves/waves_generator.h"

namespace bw {

BW_REGISTER_COMPONENT(EnemiesWave);

void EnemiesWave::Init(Player* target) {
    // Must come before the list is cleared, as the old stages can only be reached through it.
    UnsubscribeFromStages();
    _currentStageIndex = 0;
    _wavesStages.clear();
    for (WaveStage* stage : object().getComponentsInChildren<WaveStage>(true)) {
        _wavesStages.emplace_back(stage);
        stage->Init(target);
    }
    _isInited = true;
    SubscribeToStages();
    Timer& timer = Required(*this, _timer, "_timer");
    // The timer is followed for the wave's whole life, also while the wave is hidden.
    timer.TimeCounted.remove(this, &EnemiesWave::OnTimeCounted);
    timer.TimeCounted.add(this, &EnemiesWave::OnTimeCounted);
}

void EnemiesWave::StartGenerating() { GenereteStage(); }

void EnemiesWave::GenereteStage() {
    // Activating the wave runs onEnable, which subscribes to the stages again; SubscribeToStages
    // removes before it adds, so each stage still has one listener.
    object().setActive(true);
    if (_currentStageIndex >= StageCount()) return;
    if (WaveStage* stage = _wavesStages[static_cast<size_t>(_currentStageIndex)].get()) stage->Generete();
}

void EnemiesWave::ActivateEnemyFirstStage() {
    if (StageCount() > 0)
        if (WaveStage* first = _wavesStages.front().get()) first->ActivateGroups();
    // StartGenerating leaves the timer alone, so the countdown to the second stage begins only
    // here or when the first stage is destroyed.
    TryStartTimer();
}

void EnemiesWave::TryStartTimer() {
    // The delay belongs to the stage being waited for. With 3 stages and index 0, the timer takes
    // the delay of stage 1; at index 2, next is 3 and no countdown starts.
    const int next = _currentStageIndex + 1;
    if (next >= StageCount()) return;
    Timer& timer = Required(*this, _timer, "_timer");
    if (WaveStage* stage = _wavesStages[static_cast<size_t>(next)].get()) timer.SetDelay(stage->ActivatingDelay());
    timer.StartCounting();
}

void EnemiesWave::OnTimeCounted() {
    // Only a countdown towards a stage that exists advances the wave.
    if (_currentStageIndex + 1 >= StageCount()) return;
    _currentStageIndex += 1;
    GenereteStage();
    TryStartTimer();
}

void EnemiesWave::OnStageDestroyed(WaveStage* waveStage) {
    _destroyedStageCount += 1;
    const bool isCurrent =
        _currentStageIndex < StageCount() && _wavesStages[static_cast<size_t>(_currentStageIndex)] == waveStage;
    // A stage destroyed after the timer has brought on a later one only counts.
    if (_currentStageIndex < StageCount() - 1 && isCurrent) {
        // Stops the countdown that was heading for the stage now brought on early; TryStartTimer
        // below starts a new one with the following stage's delay.
        if (Timer* timer = _timer.get()) timer->StopCounting();
        _currentStageIndex += 1;
        GenereteStage();
        TryStartTimer();
    }
    // With 3 stages, if the timer has brought on stage 1 before stage 0 falls, that fall only
    // makes the count 1. The wave ends at count 3, whichever stage falls last.
    if (!_isAllStageDestroyed && _destroyedStageCount >= StageCount()) {
        // Set before the event, so a listener that asks IsDestroyed already gets true.
        _isAllStageDestroyed = true;
        WaveDestroyed.raise();
    }
}

void EnemiesWave::onEnable() {
    if (_isInited) SubscribeToStages();
}

void EnemiesWave::onDisable() { UnsubscribeFromStages(); }

void EnemiesWave::SubscribeToStages() {
    for (const auto& ref : _wavesStages)
        if (WaveStage* stage = ref.get()) {
            stage->StageDestroyed.remove(this, &EnemiesWave::OnStageDestroyed);
            stage->StageDestroyed.add(this, &EnemiesWave::OnStageDestroyed);
        }
}

void EnemiesWave::UnsubscribeFromStages() {
    for (const auto& ref : _wavesStages)
        if (WaveStage* stage = ref.get()) stage->StageDestroyed.remove(this, &EnemiesWave::OnStageDestroyed);
}

void EnemiesWave::CheckContent(eng::ContentCheck& check) const {
    if (object().getComponentsInChildren<WaveStage>(true).empty())
        check.error("wave has no stages: it would never end");
    const Timer* timer = _timer.get();
    if (!timer) {
        check.error("wave has no timer (_timer): its later stages could never come in time");
        return;
    }
    for (const WavesGenerator* generator : GeneratorsAround(object()))
        for (const EnemiesWave* other : generator->object().getComponentsInChildren<EnemiesWave>(true))
            if (other != this && other->_timer.get() == timer) {
                check.warning("wave shares its timer with the wave \"" + other->object().path() +
                              "\": both would bring on a stage whenever it runs out");
                return;
            }
}

}  // namespace bw

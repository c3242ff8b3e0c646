/*
 * Runs the lead-in to a wave as a chain of timed sequences: effects and healing, then the cards,
 * then, once PickEnded reports a pick, the wave itself. Each wait is followed by a fresh
 * InCharge() check, because the state may have been left or the hero may have fallen meanwhile.
 * _waitingForOwnOffer joins the two halves of the chain. The first-wave variant reuses the chain
 * without the healing step and asks for its wave in onStart.
 */
#include "game/core/start_wave_state.h"

#include "engine/core/world.h"
#include "game/abilities/ability_chooser.h"
#include "game/abilities/ability_effects_selector.h"
#include "game/camera/camera_selector.h"
#include "game/core/required.h"
#include "game/player/player.h"
#include "game/ui/ui.h"
#include "game/waves/spell_group_spawner.h"
#include "game/waves/waves_generator.h"

namespace bw {

BW_REGISTER_COMPONENT(StartWaveState);
BW_REGISTER_COMPONENT(StartFirstWaveState);

CameraSelector& StartWaveState::Cameras() const { return Required(*this, _cameraSelector, "_cameraSelector"); }
WavesGenerator& StartWaveState::Waves() const { return Required(*this, _wavesGenerator, "_wavesGenerator"); }

// A missing player counts as fallen, so InCharge() is then false and the chain ends at its next
// check.
bool StartWaveState::HeroFallen() const {
    const Player* hero = _player.get();
    return !hero || hero->HasFallen();
}

bool StartWaveState::InCharge() const { return isActiveAndEnabled() && !HeroFallen(); }

void StartWaveState::onEnable() {
    if (IsFirstWave) {
        StartUpgraiding();
        return;
    }
    startSequence(WaitStartUpgraiding());
}

void StartWaveState::onDisable() {
    _waitingForOwnOffer = false;
    // Fetched with get() and tested, not through Required, so the state can still be left when
    // these are gone.
    if (AbilityChooser* chooser = _abilityChooser.get()) chooser->PickEnded.remove(this, &StartWaveState::OnPickEnded);
    if (SpellGroupSpawner* spawner = _spellSpawner.get()) spawner->StopSpawn();
}

eng::Sequence StartWaveState::WaitStartUpgraiding() {
    Required(*this, _effectsSetter, "_effectsSetter").PlayLevelUppEffects();
    // A hero who fell in the frame his wave was destroyed stays fallen.
    if (!HeroFallen()) Required(*this, _player, "_player").RestoreFullHealth();
    co_await eng::wait::seconds(1.5f);
    if (InCharge()) StartUpgraiding();
}

void StartWaveState::StartUpgraiding() {
    UI& ui = Required(*this, _ui, "_ui");
    ui.DisableInputUI();
    ui.DisablePlayerStatsUI();
    AbilityChooser& chooser = Required(*this, _abilityChooser, "_abilityChooser");
    // Removed before it is added, so a repeated entry does not leave two subscriptions answering
    // one pick.
    chooser.PickEnded.remove(this, &StartWaveState::OnPickEnded);
    chooser.PickEnded.add(this, &StartWaveState::OnPickEnded);
    _waitAbilitiChoice.stop();
    _waitAbilitiChoice = startSequence(WaitAbilitiChoice(_cameraSettingDelay));
}

// With the default delay of 2 s the cards open about 2.6 s after StartUpgraiding(), which is about
// 4.1 s after entry for a later wave, whose effects take 1.5 s first.
eng::Sequence StartWaveState::WaitAbilitiChoice(float cameraSettingDelay) {
    co_await eng::wait::seconds(cameraSettingDelay);
    if (!InCharge()) co_return;
    Cameras().SetPlayerFrontViewCamera();
    co_await eng::wait::seconds(0.6f);
    if (!InCharge()) co_return;
    // Set first: an empty offer answers within the call.
    _waitingForOwnOffer = true;
    Required(*this, _abilityChooser, "_abilityChooser").OnLevelUp();
}

void StartWaveState::OnPickEnded(AbilityData* data) {
    if (!_waitingForOwnOffer) return;
    // Cleared at once, so a later pick from an offer opened elsewhere is ignored.
    _waitingForOwnOffer = false;
    _waitAbilitiChoice.stop();
    startSequence(WaitActivateWaves(data));
}

eng::Sequence StartWaveState::WaitActivateWaves(AbilityData* data) {
    Required(*this, _effectsSetter, "_effectsSetter").PlayAbilityEffects(data);
    co_await eng::wait::seconds(0.9f);
    if (!InCharge()) co_return;
    UI& ui = Required(*this, _ui, "_ui");
    ui.EnableInputUI();
    ui.EnablePlayerStatsUI();
    Cameras().SetPlayerTrackerCamera();
    WavesGenerator& waves = Waves();
    waves.ActivateCurrentWaves();
    // StartFirstWaveState already makes this call in onStart; making it here too would ask for a
    // wave twice.
    if (!IsFirstWave) waves.TryGenereteNextWave();
    Required(*this, _spellSpawner, "_spellSpawner").StartSpawNextSpellGroup();
}

void StartFirstWaveState::onCreate() {
    IsFirstWave = true;
    Cameras().Init();
    Waves().Init();
}

void StartFirstWaveState::onEnable() {
    CameraSelector& cameras = Cameras();
    cameras.SetOrbitalViewCamera();
    cameras.SetOrbitalCameraMoveDelay();
    StartWaveState::onEnable();
}

void StartFirstWaveState::onStart() { Waves().TryGenereteNextWave(); }

}  // namespace bw

#pragma once
// The state of one wave: before it, the level-up effect and full health (not before the first),
// the camera on the hero and the ability cards; after the pick, the ability's effect, control
// back to the player, the following camera, the wave and the spell pick-ups.
//
// The state answers only the offer it opened itself, so an offer opened by the keyboard in the
// middle of a wave never starts a wave again. Its sequences keep playing their effects after it
// is left, but once the level is over (finish or game over) they hand nothing back: no cards,
// no HUD, no camera, no wave, no pick-ups, no health.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/core/state.h"

namespace bw {

class AbilityChooser;
class AbilityData;
class AbilityEffectsSelector;
class CameraSelector;
class Player;
class SpellGroupSpawner;
class UI;
class WavesGenerator;

class StartWaveState : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_cameraSelector", &StartWaveState::_cameraSelector);
        f.field("_wavesGenerator", &StartWaveState::_wavesGenerator);
        f.field("_abilityChooser", &StartWaveState::_abilityChooser);
        f.field("_effectsSetter", &StartWaveState::_effectsSetter);
        f.field("_ui", &StartWaveState::_ui);
        f.field("_spellSpawner", &StartWaveState::_spellSpawner);
        f.field("_player", &StartWaveState::_player);
        f.field("_cameraSettingDelay", &StartWaveState::_cameraSettingDelay, eng::atLeast(0));  // seconds
        f.field("IsFirstWave", &StartWaveState::IsFirstWave);
    }

    void onEnable() override;
    void onDisable() override;

    bool IsFirstWave = false;

protected:
    void StartUpgraiding();
    CameraSelector& Cameras() const;
    WavesGenerator& Waves() const;

private:
    eng::Sequence WaitStartUpgraiding();
    eng::Sequence WaitAbilitiChoice(float cameraSettingDelay);
    eng::Sequence WaitActivateWaves(AbilityData* data);
    void OnPickEnded(AbilityData* data);
    // Still the level's current state, with the hero standing: only then may a sequence hand
    // control back or open the cards.
    bool InCharge() const;
    bool HeroFallen() const;

    eng::Ref<CameraSelector> _cameraSelector;
    eng::Ref<WavesGenerator> _wavesGenerator;
    eng::Ref<AbilityChooser> _abilityChooser;
    eng::Ref<AbilityEffectsSelector> _effectsSetter;
    eng::Ref<UI> _ui;
    eng::Ref<SpellGroupSpawner> _spellSpawner;
    eng::Ref<Player> _player;
    float _cameraSettingDelay = 2.f;
    eng::SequenceHandle _waitAbilitiChoice;
    bool _waitingForOwnOffer = false;  // between our OnLevelUp and its PickEnded
};

// The first wave: the arena seen from the orbital camera, no level-up effect, no wait.
class StartFirstWaveState : public StartWaveState {
public:
    template <class F>
    static void declareFields(F& f) {
        StartWaveState::declareFields(f);
    }

    void onCreate() override;
    void onEnable() override;
    // Right after the machine enters it at the scene's creation: wave 1 appears while the
    // orbital camera shows the arena.
    void onStart() override;
};

}  // namespace bw

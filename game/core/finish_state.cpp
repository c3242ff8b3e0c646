/*
 * Publishes the finished level on enabling, then runs the finish as two timed sequences, the
 * second started from the end of the first. Counted from enabling, the level-up effect plays at
 * once, the panel replaces the input and stats UI after 1.5 seconds, the camera changes on a later
 * frame, and the win effect follows at about 2.1 seconds.
 */
#include "game/core/finish_state.h"

#include "engine/core/world.h"
#include "game/abilities/ability_effects_selector.h"
#include "game/camera/camera_selector.h"
#include "game/core/game_facts.h"
#include "game/core/required.h"
#include "game/ui/finish_display.h"
#include "game/ui/ui.h"

namespace bw {

BW_REGISTER_COMPONENT(FinishState);

void FinishState::onEnable() {
    GameFact fact;
    fact.kind = FactKind::LevelFinished;
    FactsOf(world()).Publish(fact);
    startSequence(WaitStartFinishing());
}

eng::Sequence FinishState::WaitStartFinishing() {
    Required(*this, _effectsSetter, "_effectsSetter").PlayLevelUppEffects();
    co_await eng::wait::seconds(1.5f);
    StartFinishing();
}

void FinishState::StartFinishing() {
    UI& ui = Required(*this, _ui, "_ui");
    ui.DisableInputUI();
    ui.DisablePlayerStatsUI();
    Required(*this, _finishDisplay, "_finishDisplay").Enable();
    // Runs as a sequence of its own, since this plain function cannot wait.
    startSequence(WaitPlayFinishParticles(0.f));
}

eng::Sequence FinishState::WaitPlayFinishParticles(float cameraSettingDelay) {
    co_await eng::wait::seconds(cameraSettingDelay);  // 0: a later frame
    Required(*this, _cameraSelector, "_cameraSelector").SetPlayerFrontViewCamera();
    co_await eng::wait::seconds(0.6f);
    Required(*this, _effectsSetter, "_effectsSetter").PlayWinEffect();
}

}  // namespace bw

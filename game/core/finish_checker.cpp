/*
 * Listens to the generator's Ended event while enabled and answers it by starting the camera
 * glide, turning the hero and playing the effect, in that order. Each reference is checked only
 * when its step comes, so a missing one leaves the earlier steps done.
 */
#include "game/core/finish_checker.h"

#include "engine/render/particle_system.h"
#include "game/camera/player_tracker.h"
#include "game/core/required.h"
#include "game/player/player_mover.h"
#include "game/waves/waves_generator.h"

namespace bw {

BW_REGISTER_COMPONENT(FinishChecker);

void FinishChecker::onEnable() { Required(*this, _generator, "_generator").Ended.add(this, &FinishChecker::OnEnded); }

void FinishChecker::onDisable() {
    // The generator may already be gone at this point, so its absence is accepted here.
    if (WavesGenerator* generator = _generator.get()) generator->Ended.remove(this, &FinishChecker::OnEnded);
}

void FinishChecker::OnEnded() {
    PlayerTracker& tracker = Required(*this, _playerTracker, "_playerTracker");
    tracker.SetFinishPosition();
    Required(*this, _playerMover, "_playerMover").LockToTarget(tracker.transform());
    Required(*this, _finishEffect, "_finishEffect").play();
}

}  // namespace bw

/*
 * Each switch goes through MakeLive, which walks the list filled by Init, activates the object of
 * the requested camera and deactivates the others. Going to the overview also rewinds both carts
 * to position 0. The delayed start is a sequence that waits, rewinds the carts again and only then
 * enables them.
 */
#include "game/camera/camera_selector.h"

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/sequence/sequence.h"
#include "game/player/player_mover.h"

namespace bw {

BW_REGISTER_COMPONENT(CameraSelector);

void CameraSelector::Init() { _allCameras = {_orbitalViewCamera, _playerTrackerCamera, _playerFrontViewCamera}; }

void CameraSelector::SetOrbitalViewCamera() {
    ResetCarts();
    MakeLive(_orbitalViewCamera);
}

void CameraSelector::SetOrbitalCameraMoveDelay() {
    _orbitalMoveCart->setEnabled(false);
    _orbitalLookCart->setEnabled(false);
    startSequence(RestartCarts());
}

void CameraSelector::SetPlayerTrackerCamera() { MakeLive(_playerTrackerCamera); }

void CameraSelector::SetPlayerFrontViewCamera() {
    MakeLive(_playerFrontViewCamera);
    _playerMover->RotateToTarget(_playerFrontViewCamera->transform());
}

void CameraSelector::MakeLive(const eng::Ref<eng::VirtualCamera>& camera) {
    // With an empty list the loop below would do nothing and the switch would be lost silently, so
    // a missing Init is raised as an error.
    if (_allCameras.empty()) throw eng::NullReferenceError("CameraSelector: Init has not run before a camera switch");
    for (const auto& candidate : _allCameras) candidate->object().setActive(candidate == camera);
}

eng::Sequence CameraSelector::RestartCarts() {
    co_await eng::wait::seconds(kOrbitalMoveDelay);
    ResetCarts();
    _orbitalMoveCart->setEnabled(true);
    _orbitalLookCart->setEnabled(true);
}

void CameraSelector::ResetCarts() {
    _orbitalMoveCart->setPosition(0.f);
    _orbitalLookCart->setPosition(0.f);
}

}  // namespace bw

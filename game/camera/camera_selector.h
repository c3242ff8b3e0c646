#pragma once
// Switches the three virtual cameras of a level: the orbital overview flown along its track at
// the start, the tracker that follows the hero during waves, and the front view that faces the
// hero while an ability is chosen and at the finish. Exactly one of them is live at a time; the
// main camera's brain blends from the one shown before.
#include <vector>

#include "engine/camera/track_cart.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Sequence;
}

namespace bw {

class PlayerMover;

class CameraSelector : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_orbitalViewCamera", &CameraSelector::_orbitalViewCamera);
        f.field("_playerTrackerCamera", &CameraSelector::_playerTrackerCamera);
        f.field("_playerFrontViewCamera", &CameraSelector::_playerFrontViewCamera);
        f.field("_orbitalMoveCart", &CameraSelector::_orbitalMoveCart);
        f.field("_orbitalLookCart", &CameraSelector::_orbitalLookCart);
        f.field("_playerMover", &CameraSelector::_playerMover);
        f.operation("Init", &CameraSelector::Init);
        f.operation("SetOrbitalViewCamera", &CameraSelector::SetOrbitalViewCamera);
        f.operation("SetOrbitalCameraMoveDelay", &CameraSelector::SetOrbitalCameraMoveDelay);
        f.operation("SetPlayerTrackerCamera", &CameraSelector::SetPlayerTrackerCamera);
        f.operation("SetPlayerFrontViewCamera", &CameraSelector::SetPlayerFrontViewCamera);
    }

    // Seconds of scaled time the overview stands still before its flight starts.
    static constexpr float kOrbitalMoveDelay = 0.5f;

    // Lists the cameras: overview, tracker, front view. Must run before any switch.
    void Init();
    // Both carts back to the start of their tracks, then the overview goes live.
    void SetOrbitalViewCamera();
    // Stops both carts; after kOrbitalMoveDelay they restart from the start of their tracks.
    void SetOrbitalCameraMoveDelay();
    void SetPlayerTrackerCamera();
    // The front view goes live (again, if it already was) and the hero turns toward it.
    void SetPlayerFrontViewCamera();

private:
    void MakeLive(const eng::Ref<eng::VirtualCamera>& camera);
    eng::Sequence RestartCarts();
    void ResetCarts();

    eng::Ref<eng::VirtualCamera> _orbitalViewCamera;
    eng::Ref<eng::VirtualCamera> _playerTrackerCamera;
    eng::Ref<eng::VirtualCamera> _playerFrontViewCamera;
    eng::Ref<eng::TrackCart> _orbitalMoveCart;
    eng::Ref<eng::TrackCart> _orbitalLookCart;
    eng::Ref<PlayerMover> _playerMover;
    std::vector<eng::Ref<eng::VirtualCamera>> _allCameras;
};

}  // namespace bw

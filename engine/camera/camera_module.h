#pragma once
// The camera module: keeps the virtual cameras and brains of the running scene, and after the
// game's late updates works out the live cameras' poses and lets every brain show the winner.
#include <cstdint>
#include <vector>

#include "engine/core/module.h"
#include "engine/core/ref.h"

namespace eng {

class VirtualCamera;
class CameraBrain;
class World;

class CameraModule : public Module {
public:
    void lateUpdate() override;
    void onSceneUnloading(Scene&) override;

    void addCamera(VirtualCamera* camera);
    void addBrain(CameraBrain* brain);
    uint64_t nextActivationOrder() { return ++activations_; }

    // The live camera of highest priority, the latest activated among equals; null when none is live.
    VirtualCamera* liveCamera() const;
    // The first enabled brain; before any brain is created, the first one placed in the scene.
    CameraBrain* mainBrain() const;
    // Yaw (degrees, [0, 360)) of the main camera's object as it stands now: at scene creation,
    // its placed rotation. 0 without a brain.
    float mainCameraYaw() const;
    static float mainCameraYaw(World& world);

    std::vector<VirtualCamera*> cameras() const;

    // One switch for every shake: while off, no virtual camera adds its noise to the pose,
    // whoever set it. For players who feel sick from a shaking view.
    bool shakeEnabled() const { return shakeEnabled_; }
    void setShakeEnabled(bool on) { shakeEnabled_ = on; }

private:
    void prune();

    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    uint64_t activations_ = 0;
    bool shakeEnabled_ = true;
};

}  // namespace eng

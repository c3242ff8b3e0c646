/*
 * Registers cameras and brains as they are created and drives both once per frame. lateUpdate
 * drops missing entries, poses the live cameras, then runs the active brains, which call back into
 * liveCamera to find the winner. The lists hold Refs, so an object destroyed between frames is
 * skipped rather than followed.
 */
#include "engine/camera/camera_module.h"

#include <algorithm>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {

void CameraModule::addCamera(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.emplace_back(camera);
}

void CameraModule::addBrain(CameraBrain* brain) {
    if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) brains_.emplace_back(brain);
}

void CameraModule::prune() {
    std::erase_if(cameras_, [](const Ref<VirtualCamera>& c) { return c.isMissing(); });
    std::erase_if(brains_, [](const Ref<CameraBrain>& b) { return b.isMissing(); });
}

std::vector<VirtualCamera*> CameraModule::cameras() const {
    std::vector<VirtualCamera*> out;
    for (auto& c : cameras_)
        if (VirtualCamera* camera = c.get()) out.push_back(camera);
    return out;
}

VirtualCamera* CameraModule::liveCamera() const {
    VirtualCamera* best = nullptr;
    for (auto& ref : cameras_) {
        VirtualCamera* c = ref.get();
        if (!c || !c->isLive()) continue;
        // Activation order breaks ties: of two live cameras at priority 10, the one enabled last
        // wins, whatever their place in the list.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
            best = c;
    }
    return best;
}

// Tries an active registered brain, then one found in the active scene's hierarchy, and last a
// registered brain that is not active.
CameraBrain* CameraModule::mainBrain() const {
    for (auto& b : brains_)
        if (CameraBrain* brain = b.get(); brain && brain->isActiveAndEnabled()) return brain;
    // During a scene's creation pass the brain may come later in the file than its reader.
    if (Scene* scene = world().activeScene())
        for (auto& root : scene->roots())
            if (auto* brain = root->getComponentInChildren<CameraBrain>()) return brain;
    for (auto& b : brains_)
        if (CameraBrain* brain = b.get()) return brain;
    return nullptr;
}

// The brain writes its transform in lateUpdate, so code running earlier in the frame reads the yaw
// left by the previous one.
float CameraModule::mainCameraYaw() const {
    CameraBrain* brain = mainBrain();
    return brain ? brain->transform().eulerAngles().y : 0.f;
}

float CameraModule::mainCameraYaw(World& world) {
    auto* module = world.module<CameraModule>();
    return module ? module->mainCameraYaw() : 0.f;
}

void CameraModule::lateUpdate() {
    prune();
    const uint64_t frame = world().time().frameCount();
    // Copies: an activation handler may add or destroy cameras.
    const std::vector<Ref<VirtualCamera>> cameras = cameras_;
    for (auto& ref : cameras)
        if (VirtualCamera* c = ref.get(); c && c->isLive()) c->updatePose(frame);
    // Copied only after the camera pass, and each Ref is resolved again in the loop, because one
    // brain's handler may destroy another brain.
    const std::vector<Ref<CameraBrain>> brains = brains_;
    for (auto& ref : brains)
        if (CameraBrain* b = ref.get(); b && b->isActiveAndEnabled()) b->updateBrain(frame);
}

// activations_ is not reset, so order numbers keep rising from one scene to the next.
void CameraModule::onSceneUnloading(Scene&) {
    cameras_.clear();
    brains_.clear();
}

BW_REGISTER_MODULE(CameraModule, 900);

}  // namespace eng

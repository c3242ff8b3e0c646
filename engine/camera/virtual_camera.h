#pragma once
// A virtual camera: a pose the main camera can show. It is live while its object is active and
// it is enabled; the CameraBrain shows the live camera of highest priority (the latest activated
// among equals). Every frame the camera module works out each live camera's pose, writes it to
// the camera's own transform (without shake) and keeps the shaken pose for the brain.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/camera/camera_noise.h"
#include "engine/camera/camera_pose.h"
#include "engine/camera/camera_track.h"
#include "engine/core/component.h"
#include "engine/reflect/codec.h"

namespace eng {

// Where the camera stands: its own transform, an offset from the follow target, or a point on a track.
enum class CameraBody { None, Follow, Track };
BW_ENUM_NAMES(CameraBody, "None", "Follow", "Track")

// Where it looks: its own rotation, or at the look-at target.
enum class CameraAim { None, LookAt };
BW_ENUM_NAMES(CameraAim, "None", "LookAt")

// The frame followOffset and damping are read in.
enum class OffsetSpace { Target, World };
BW_ENUM_NAMES(OffsetSpace, "Target", "World")

class VirtualCamera : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("priority", &VirtualCamera::priority);
        f.field("follow", &VirtualCamera::follow);
        f.field("lookAt", &VirtualCamera::lookAt);
        f.field("body", &VirtualCamera::body);
        f.field("followOffset", &VirtualCamera::followOffset);
        f.field("offsetSpace", &VirtualCamera::offsetSpace);
        f.field("damping", &VirtualCamera::damping);
        f.field("track", &VirtualCamera::track);
        f.field("pathPosition", &VirtualCamera::pathPosition);
        f.field("aim", &VirtualCamera::aim);
        f.field("lookAtOffset", &VirtualCamera::lookAtOffset);
        f.field("aimDamping", &VirtualCamera::aimDamping);
        f.field("fieldOfView", &VirtualCamera::fieldOfView);
        f.field("noiseAmplitudeGain", &VirtualCamera::noiseAmplitudeGain);
        f.field("noiseFrequencyGain", &VirtualCamera::noiseFrequencyGain);
        f.field("noiseProfile", &VirtualCamera::noiseProfile);
        f.field("noiseSeed", &VirtualCamera::noiseSeed);
    }

    int priority = 10;
    Ref<Object> follow;
    Ref<Object> lookAt;

    CameraBody body = CameraBody::None;
    glm::vec3 followOffset{0.f, 2.f, -6.f};  // from the follow target to the camera
    OffsetSpace offsetSpace = OffsetSpace::World;
    glm::vec3 damping{1.f};  // seconds per axis of offsetSpace (Track: world axes); 0 is rigid
    Ref<CameraTrack> track;
    float pathPosition = 0.f;  // on track, in path units

    CameraAim aim = CameraAim::None;
    glm::vec3 lookAtOffset{0.f};  // in the look-at target's space (rotated, not scaled)
    float aimDamping = 0.f;       // seconds; 0 turns at once

    float fieldOfView = 60.f;  // vertical, degrees

    float noiseAmplitudeGain = 0.f;  // 0: no shake
    float noiseFrequencyGain = 0.f;  // 0: the shake stands still
    NoiseProfile noiseProfile;
    int noiseSeed = 0;  // 0: taken from the object's name

    void setNoise(float amplitudeGain, float frequencyGain);

    bool isLive() const { return isActiveAndEnabled() && !isDestroying() && !object().isDestroying(); }
    // Order of the last activation; later is larger. Ties of priority go to the larger.
    uint64_t activationOrder() const { return activationOrder_; }
    // The pose of the last update, with shake.
    const CameraPose& pose() const { return pose_; }
    // The next update goes straight to the ideal pose, without damping. Activation does this.
    void snapNextUpdate() { snapNext_ = true; }

    // Works out this frame's pose from the targets; further calls in the same frame do nothing.
    // The camera module calls it for live cameras, the brain for a camera it blends away from.
    void updatePose(uint64_t frame);

    void onCreate() override;
    void onEnable() override;

private:
    glm::vec3 dampedPosition(glm::vec3 current, glm::vec3 ideal, glm::quat frame, float dt, bool snap) const;

    CameraPose pose_;
    uint64_t activationOrder_ = 0;
    uint64_t updatedFrame_ = 0;
    bool updatedOnce_ = false;
    bool snapNext_ = true;
    double noisePhase_ = 0.0;
};

}  // namespace eng

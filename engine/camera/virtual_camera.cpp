/*
 * Works out where one virtual camera stands and looks, once per frame. updatePose starts from the
 * transform, moves it towards the body's ideal position, turns it towards the aim, writes both
 * back and then lays the shake over the stored pose alone. Since the next frame starts from the
 * transform again, the shake never feeds into the damping.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_module.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/reflect/fields.h"

namespace eng {

void VirtualCamera::setNoise(float amplitudeGain, float frequencyGain) {
    noiseAmplitudeGain = amplitudeGain;
    noiseFrequencyGain = frequencyGain;
}

void VirtualCamera::onCreate() {
    pose_ = {transform().position(), transform().rotation(), fieldOfView};
    if (auto* m = world().module<CameraModule>()) m->addCamera(this);
}

void VirtualCamera::onEnable() {
    // Skips damping on the first update, or the camera would glide in from wherever it stood when
    // it was last shown.
    snapNext_ = true;
    if (auto* m = world().module<CameraModule>()) activationOrder_ = m->nextActivationOrder();
}

glm::vec3 VirtualCamera::dampedPosition(glm::vec3 current, glm::vec3 ideal, glm::quat frame, float dt, bool snap) const {
    if (snap) return ideal;
    const glm::vec3 share{dampFraction(damping.x, dt), dampFraction(damping.y, dt), dampFraction(damping.z, dt)};
    if (share == glm::vec3(1.f)) return ideal;
    // The gap is turned into the frame's axes, so each axis closes by its own share, then turned
    // back. With shares (1, 0.5, 0) a gap of (2, 2, 2) closes by (2, 1, 0).
    const glm::vec3 gap = glm::inverse(frame) * (ideal - current);
    return current + frame * (gap * share);
}

void VirtualCamera::updatePose(uint64_t frame) {
    // A second pass in one frame would apply the damping and the noise step twice.
    if (updatedOnce_ && updatedFrame_ == frame) return;
    updatedOnce_ = true;
    updatedFrame_ = frame;
    const float dt = time().deltaTime();
    const bool snap = snapNext_;
    snapNext_ = false;

    Transform& t = transform();
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();

    if (body == CameraBody::Follow) {
        if (Object* target = follow.get()) {
            const glm::quat space = offsetSpace == OffsetSpace::Target ? target->transform().rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
            const glm::vec3 ideal = target->transform().position() + space * followOffset;
            position = dampedPosition(position, ideal, space, dt, snap);
        }
    } else if (body == CameraBody::Track) {
        if (CameraTrack* path = track.get())
            position = dampedPosition(position, path->evaluate(pathPosition), glm::quat(1.f, 0.f, 0.f, 0.f), dt, snap);
    }

    if (aim == CameraAim::LookAt) {
        if (Object* target = lookAt.get()) {
            const glm::vec3 point = target->transform().position() + target->transform().rotation() * lookAtOffset;
            const glm::vec3 direction = point - position;
            // A target at the camera's own position gives no direction, so the rotation stays.
            if (glm::length(direction) > kMinDirectionLength) {
                const glm::quat wanted = lookRotation(direction);
                rotation = snap ? wanted : slerp(rotation, wanted, dampFraction(aimDamping, dt));
            }
        }
    }

    t.setPositionAndRotation(position, rotation);
    pose_ = {position, rotation, fieldOfView};

    // Counted in wobbles: dt 0.02 at gain 1 and frequency 10 adds 0.2. It runs on while the shake
    // is switched off.
    noisePhase_ += static_cast<double>(dt) * noiseFrequencyGain * noiseProfile.frequency;
    const CameraModule* cameras = world().module<CameraModule>();
    if (noiseAmplitudeGain != 0.f && (!cameras || cameras->shakeEnabled())) {
        const uint32_t seed = noiseSeed != 0 ? static_cast<uint32_t>(noiseSeed) : noiseSeedFromName(object().name());
        const NoiseOffset shake = sampleNoise(noiseProfile, seed, noisePhase_, noiseAmplitudeGain);
        pose_.position += rotation * shake.position;
        pose_.rotation = glm::normalize(rotation * fromEuler(shake.rotationDegrees));
    }
}

BW_REGISTER_COMPONENT(VirtualCamera);

}  // namespace eng

/*
 * Turns the camera module's choice of live camera into one pose per frame. updateBrain compares
 * that choice with the camera shown so far, has switchTo start a blend or a cut when they differ,
 * then advances the blend and writes the result to the transform and the lens. The last pose
 * outlives both the blend and the camera, so a new switch can start from what is on screen.
 */
#include "engine/camera/camera_brain.h"

#include <exception>

#include "engine/camera/camera_module.h"
#include "engine/render/camera.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/reflect/fields.h"

namespace eng {

namespace {
// Float frame steps summed over a blend land a hair short of its length.
constexpr double kBlendEndSlack = 1e-6;
}

float blendWeight(BlendStyle style, float t) {
    t = clamp01(t);
    switch (style) {
        case BlendStyle::Cut: return 1.f;
        case BlendStyle::Linear: return t;
        // Slope 0 at both ends, so the move starts and stops softly: t 0.25 gives 0.0625 * 2.5 =
        // 0.156, t 0.5 gives 0.5.
        case BlendStyle::EaseInOut: return t * t * (3.f - 2.f * t);
    }
    return t;
}

float CameraBrain::blendProgress() const {
    if (!blend_.running) return 1.f;
    return clamp01(static_cast<float>(blend_.elapsed / blend_.seconds));
}

CameraBlend CameraBrain::blendBetween(const std::string& fromName, const std::string& toName) const {
    const CustomBlend* best = nullptr;
    int bestScore = 0;
    for (const CustomBlend& c : customBlends) {
        const int to = c.to == toName ? 2 : (c.to == kAnyCamera ? 1 : 0);
        const int from = c.from == fromName ? 2 : (c.from == kAnyCamera ? 1 : 0);
        if (to == 0 || from == 0) continue;
        // Exact names on both sides score 8, an exact "to" with any "from" 7, the reverse 5, Any
        // to Any 4. Among equal scores the entry listed first stays.
        const int score = to * 3 + from;
        if (score > bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    return best ? CameraBlend{best->style, best->seconds} : defaultBlend;
}

void CameraBrain::onCreate() {
    if (auto* m = world().module<CameraModule>()) m->addBrain(this);
}

void CameraBrain::switchTo(VirtualCamera* next, VirtualCamera* previous) {
    const CameraBlend blend = blendBetween(previous ? previous->object().name() : std::string(), next->object().name());
    // Read before the reset below: during a blend the screen shows a mix, so starting from the
    // previous camera's own pose would jump.
    const bool midBlend = blend_.running;
    blend_ = {};
    if (hasPose_ && blend.style != BlendStyle::Cut && blend.seconds > 0.f) {
        blend_.running = true;
        blend_.style = blend.style;
        blend_.seconds = blend.seconds;
        if (previous && !midBlend) {
            blend_.fromCamera = previous;
            blend_.fromPose = previous->pose();
        } else {
            blend_.fromPose = pose_;  // from whatever is on screen now
        }
    }
    // Set before the event, so handlers already see the new camera in activeCamera().
    active_ = next;
    try {
        cameraActivated.raise(previous, next);
    } catch (const std::exception& e) {
        world().reportError(object().path() + " CameraBrain.cameraActivated", e);
    }
}

void CameraBrain::updateBrain(uint64_t frame) {
    auto* module = world().module<CameraModule>();
    if (!module) return;
    VirtualCamera* best = module->liveCamera();
    VirtualCamera* current = active_.get();
    if (!best) {
        // Nothing live: hold the last pose.
        active_.reset();
        // hasPose_ stays set, so the next live camera can blend in from the held pose.
        blend_ = {};
        return;
    }
    if (best != current) switchTo(best, current);
    VirtualCamera* shown = active_.get();
    if (!shown) return;  // a handler destroyed it; the next frame picks again
    shown->updatePose(frame);

    const float dt = ignoreTimeScale ? time().gameUnscaledDeltaTime() : time().deltaTime();
    if (blend_.running) {
        blend_.elapsed += dt;
        if (blend_.elapsed + kBlendEndSlack >= blend_.seconds) blend_ = {};
    }
    if (blend_.running) {
        // The camera being left may no longer be live, so it is updated here. Once it is
        // destroyed, its last pose stays as the start.
        if (VirtualCamera* from = blend_.fromCamera.get()) {
            from->updatePose(frame);
            blend_.fromPose = from->pose();
        }
        const float t = static_cast<float>(blend_.elapsed / blend_.seconds);
        pose_ = blendPoses(blend_.fromPose, shown->pose(), blendWeight(blend_.style, t));
    } else {
        pose_ = shown->pose();
    }
    hasPose_ = true;
    transform().setPositionAndRotation(pose_.position, pose_.rotation);
    // The brain sits on the main camera: the lens follows the blended pose too.
    if (auto* lens = object().getComponent<Camera>()) lens->fieldOfView = pose_.fieldOfView;
}

BW_REGISTER_COMPONENT(CameraBrain);

}  // namespace eng

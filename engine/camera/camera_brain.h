#pragma once
// The main camera's brain: shows the winning live virtual camera, blending from the one shown
// before, and writes the pose to its own object's transform every frame.
#include <string>
#include <vector>

#include "engine/camera/camera_pose.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/event/event.h"
#include "engine/reflect/codec.h"

namespace eng {

enum class BlendStyle { Cut, EaseInOut, Linear };
BW_ENUM_NAMES(BlendStyle, "Cut", "EaseInOut", "Linear")

struct CameraBlend {
    template <class F>
    static void declareFields(F& f) {
        f.field("style", &CameraBlend::style);
        f.field("seconds", &CameraBlend::seconds);
    }
    BlendStyle style = BlendStyle::EaseInOut;
    float seconds = 2.f;
};

// A blend for one pair of cameras, by object name; "Any" matches every camera.
struct CustomBlend {
    template <class F>
    static void declareFields(F& f) {
        f.field("from", &CustomBlend::from);
        f.field("to", &CustomBlend::to);
        f.field("style", &CustomBlend::style);
        f.field("seconds", &CustomBlend::seconds);
    }
    std::string from = "Any";
    std::string to = "Any";
    BlendStyle style = BlendStyle::EaseInOut;
    float seconds = 2.f;
};

inline constexpr const char* kAnyCamera = "Any";

// The blend weight of a style at time fraction t (clamped); Cut is 1 at once.
float blendWeight(BlendStyle style, float t);

class CameraBrain : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("defaultBlend", &CameraBrain::defaultBlend);
        f.field("customBlends", &CameraBrain::customBlends);
        f.field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
    }

    CameraBlend defaultBlend;
    std::vector<CustomBlend> customBlends;
    bool ignoreTimeScale = false;  // blends run in scaled time unless set

    // Raised when the shown camera changes: the one shown before (null for none or destroyed) and the new one.
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    VirtualCamera* activeCamera() const { return active_.get(); }
    bool isBlending() const { return blend_.running; }
    // Share of the running blend's time gone, in [0, 1]; 1 when no blend runs.
    float blendProgress() const;
    const CameraPose& pose() const { return pose_; }
    float fieldOfView() const { return pose_.fieldOfView; }
    // The blend used between two cameras named so: the most specific custom pair (an exact "to"
    // beats an exact "from"), else the default.
    CameraBlend blendBetween(const std::string& fromName, const std::string& toName) const;

    // The camera module calls this once per frame after the live cameras have their poses.
    void updateBrain(uint64_t frame);

    void onCreate() override;

private:
    void switchTo(VirtualCamera* next, VirtualCamera* previous);

    struct Blend {
        bool running = false;
        Ref<VirtualCamera> fromCamera;  // kept up to date while it exists; null when blending from a snapshot
        CameraPose fromPose;
        BlendStyle style = BlendStyle::Linear;
        double seconds = 0.0;
        double elapsed = 0.0;
    };

    Ref<VirtualCamera> active_;
    Blend blend_;
    CameraPose pose_;
    bool hasPose_ = false;
};

}  // namespace eng

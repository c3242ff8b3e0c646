#pragma once
// Carries its object along a CameraTrack at a steady speed. Cameras follow or look at the
// cart's object like any other.
#include "engine/camera/camera_track.h"
#include "engine/core/component.h"
#include "engine/reflect/codec.h"

namespace eng {

// What an open track's end does to a cart; on a looped track a cart always runs round.
enum class TrackEnd { Loop, Clamp };
BW_ENUM_NAMES(TrackEnd, "Loop", "Clamp")

class TrackCart : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("track", &TrackCart::track);
        f.field("speed", &TrackCart::speed);
        f.field("position", &TrackCart::position);
        f.field("atEnd", &TrackCart::atEnd);
    }

    Ref<CameraTrack> track;
    float speed = 0.f;     // path units per second of scaled time; negative runs backwards
    float position = 0.f;  // path units from the track's start
    TrackEnd atEnd = TrackEnd::Loop;

    // Moves the cart there at once, enabled or not.
    void setPosition(float pathPosition);

    void onEnable() override;
    void onUpdate() override;

private:
    void place();
};

}  // namespace eng

/*
 * Advances a distance by speed each update, brings it into the track's range and moves the object
 * to that point.
 */
#include "engine/camera/track_cart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/reflect/fields.h"

namespace eng {

void TrackCart::setPosition(float pathPosition) {
    position = pathPosition;
    place();
}

void TrackCart::onEnable() { place(); }

void TrackCart::onUpdate() {
    position += speed * time().deltaTime();
    place();
}

void TrackCart::place() {
    CameraTrack* t = track.get();
    if (!t) return;
    const float total = t->length();
    if (!std::isfinite(position)) position = 0.f;
    // Wrapping has to happen before evaluate, which clamps on an open track: at length 10,
    // position 10.5 becomes 0.5 and the cart jumps to the start.
    if (t->looped || atEnd == TrackEnd::Loop) position = repeat(position, total);
    else position = std::clamp(position, 0.f, total);
    transform().setPosition(t->evaluate(position));
}

BW_REGISTER_COMPONENT(TrackCart);

}  // namespace eng

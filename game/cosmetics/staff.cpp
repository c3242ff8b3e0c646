/*
 * Scales the staff with six single-axis tweens placed at explicit times in one sequence. Inserting
 * them by time lets the three axes run together, where appending would play them one after
 * another. With the default durations they grow from 0 to 0.2 s and shrink from 0.2 to 0.3 s.
 */
#include "game/cosmetics/staff.h"

#include "engine/core/world.h"
#include "engine/tween/tween_kinds.h"

namespace bw {

BW_REGISTER_COMPONENT(Staff);

void Staff::Scaling() {
    eng::Object& staff = object();
    // Per axis, so the staff may grow to and settle at an uneven shape.
    eng::tween::sequence(world())
        .insert(0.f, eng::tween::scaleX(staff, _maxValueScaleX, _durationIncreaseComponent))
        .insert(0.f, eng::tween::scaleY(staff, _maxValueScaleY, _durationIncreaseComponent))
        .insert(0.f, eng::tween::scaleZ(staff, _maxValueScaleZ, _durationIncreaseComponent))
        .insert(_durationIncreaseComponent, eng::tween::scaleX(staff, _minValueScaleX, _durationDecreaseComponent))
        .insert(_durationIncreaseComponent, eng::tween::scaleY(staff, _minValueScaleY, _durationDecreaseComponent))
        .insert(_durationIncreaseComponent, eng::tween::scaleZ(staff, _minValueScaleZ, _durationDecreaseComponent))
        .setTarget(&staff);
}

}  // namespace bw

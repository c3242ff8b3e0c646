#include "game/enemies/rotate_test.h"

#include "engine/core/transform.h"
#include "engine/tween/tween_kinds.h"

namespace bw {

BW_REGISTER_COMPONENT(RotateTest);

void RotateTest::onStart() {
    // With up at (0, 1, 0), only the Euler y angle changes: 30 becomes 120.
    eng::tween::rotateTo(object(), transform().eulerAngles() + kAngle * transform().up(), kDuration);
}

}  // namespace bw

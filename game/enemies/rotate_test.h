#pragma once
// A stand-alone check of rotation tweens: before its first frame the object turns by 90 degrees
// about its own up axis (added to its Euler angles) over 3 s, the shortest way.
#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace bw {

class RotateTest : public eng::Component {
public:
    static constexpr float kAngle = 90.f;    // degrees
    static constexpr float kDuration = 3.f;  // seconds

    void onStart() override;
};

}  // namespace bw
